// SPDX-License-Identifier: MIT
// ScopedVariable.h -- sets or unsets an environment variable for one test and restores it after
#pragma once

#include <cstdlib>
#include <string>

class ScopedVariable final {
  public:
    // value null unsets the variable.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old, hadOld_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};
