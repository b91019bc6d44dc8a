// SPDX-License-Identifier: MIT
// shellMode.h -- puts the shell in the menu or in flight for one test, and back afterwards
#pragma once

#include "shell/globals.h"

class ShellMode {
  public:
    explicit ShellMode(bool inMenu) : saved_(gInMenu) { gInMenu = inMenu; }
    ~ShellMode() { gInMenu = saved_; }
    ShellMode(const ShellMode&) = delete;
    ShellMode& operator=(const ShellMode&) = delete;

  private:
    bool saved_;
};
