// SPDX-License-Identifier: MIT
// Input.h -- one key, mouse button or controller button, as the bindings name it
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class InputKind {
    Key,         // a character key: its upper-case code (GLUT's keyboard callback)
    SpecialKey,  // GLUT's special-key code (F1, Home, the arrows...)
    MouseButton, // GLUT's button number
    PadButton,   // a controller button or trigger (platform/gameController.h's PadButton)
};

struct Input {
    InputKind kind = InputKind::Key;
    int code = 0;
    bool operator==(const Input& other) const { return kind == other.kind && code == other.code; }
    bool operator!=(const Input& other) const { return !(*this == other); }
    bool fromController() const { return kind == InputKind::PadButton; }
};

// A character key as the bindings see it: letters upper-cased, so either case is the same key.
Input keyInput(unsigned char key);
Input specialKeyInput(int glutKey);
Input mouseButtonInput(int glutButton);
Input padButtonInput(int padButton);

// The name in the settings file and the settings screen: "W", "Enter", "Space", "F1", "Home",
// "MouseLeft", "PadA", "PadRightTrigger"... Every input the game can bind has one.
std::string inputName(const Input& input);
// The input a name stands for (names compare without regard to case); none for an unknown
// name, Escape among them.
std::optional<Input> inputNamed(std::string_view name);
