// SPDX-License-Identifier: MIT
// Input.cpp -- inputs' names both ways
#include "controls/Input.h"

#include "platform/gameController.h"
#include "platform/gl.h"

#include <cctype>

namespace {

// Builds inputs from the codes of keys, mouse and controller, and translates them to names and
// back. Both directions try the name table first and fall back on the character itself for
// printable keys, so only keys without a plain character need a row. Single characters read from a
// name pass through keyInput, as typed keys are meant to, so "w" and "W" give equal inputs.
constexpr unsigned char kEscape = 27; // quits; never bound

// A code means something only together with its kind: GLUT numbers both F1 and the middle mouse
// button 1.
struct Named {
    InputKind kind;
    int code;
    const char* name;
};
// Names must differ by more than case, since inputNamed takes the first row that matches.
const Named kNames[] = {
    {InputKind::Key, 13, "Enter"},
    {InputKind::Key, ' ', "Space"},
    {InputKind::Key, 8, "Backspace"},
    {InputKind::Key, 9, "Tab"},
    {InputKind::Key, 127, "Delete"},
    {InputKind::SpecialKey, GLUT_KEY_F1, "F1"},
    {InputKind::SpecialKey, GLUT_KEY_F2, "F2"},
    {InputKind::SpecialKey, GLUT_KEY_F3, "F3"},
    {InputKind::SpecialKey, GLUT_KEY_F4, "F4"},
    {InputKind::SpecialKey, GLUT_KEY_F5, "F5"},
    {InputKind::SpecialKey, GLUT_KEY_F6, "F6"},
    {InputKind::SpecialKey, GLUT_KEY_F7, "F7"},
    {InputKind::SpecialKey, GLUT_KEY_F8, "F8"},
    {InputKind::SpecialKey, GLUT_KEY_F9, "F9"},
    {InputKind::SpecialKey, GLUT_KEY_F10, "F10"},
    {InputKind::SpecialKey, GLUT_KEY_F11, "F11"},
    {InputKind::SpecialKey, GLUT_KEY_F12, "F12"},
    {InputKind::SpecialKey, GLUT_KEY_LEFT, "Left"},
    {InputKind::SpecialKey, GLUT_KEY_UP, "Up"},
    {InputKind::SpecialKey, GLUT_KEY_RIGHT, "Right"},
    {InputKind::SpecialKey, GLUT_KEY_DOWN, "Down"},
    {InputKind::SpecialKey, GLUT_KEY_PAGE_UP, "PageUp"},
    {InputKind::SpecialKey, GLUT_KEY_PAGE_DOWN, "PageDown"},
    {InputKind::SpecialKey, GLUT_KEY_HOME, "Home"},
    {InputKind::SpecialKey, GLUT_KEY_END, "End"},
    {InputKind::SpecialKey, GLUT_KEY_INSERT, "Insert"},
    {InputKind::MouseButton, GLUT_LEFT_BUTTON, "MouseLeft"},
    {InputKind::MouseButton, GLUT_MIDDLE_BUTTON, "MouseMiddle"},
    {InputKind::MouseButton, GLUT_RIGHT_BUTTON, "MouseRight"},
    {InputKind::PadButton, int(PadButton::A), "PadA"},
    {InputKind::PadButton, int(PadButton::B), "PadB"},
    {InputKind::PadButton, int(PadButton::X), "PadX"},
    {InputKind::PadButton, int(PadButton::Y), "PadY"},
    {InputKind::PadButton, int(PadButton::Back), "PadBack"},
    {InputKind::PadButton, int(PadButton::Guide), "PadGuide"},
    {InputKind::PadButton, int(PadButton::Start), "PadStart"},
    {InputKind::PadButton, int(PadButton::LeftStick), "PadLeftStick"},
    {InputKind::PadButton, int(PadButton::RightStick), "PadRightStick"},
    {InputKind::PadButton, int(PadButton::LeftShoulder), "PadLeftShoulder"},
    {InputKind::PadButton, int(PadButton::RightShoulder), "PadRightShoulder"},
    {InputKind::PadButton, int(PadButton::DpadUp), "PadUp"},
    {InputKind::PadButton, int(PadButton::DpadDown), "PadDown"},
    {InputKind::PadButton, int(PadButton::DpadLeft), "PadLeft"},
    {InputKind::PadButton, int(PadButton::DpadRight), "PadRight"},
    {InputKind::PadButton, int(PadButton::LeftTrigger), "PadLeftTrigger"},
    {InputKind::PadButton, int(PadButton::RightTrigger), "PadRightTrigger"},
};

// Lengths are compared first because the loop uses one index for both texts. The casts keep bytes
// above 127 from reaching tolower as negative values, for which its behaviour is undefined.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

// A key that prints as itself: a letter, a digit or punctuation, never a control code.
bool printable(int code) {
    // Both ends are left out, space (32) and Delete (127), as they have rows in the table; what
    // remains is 33 to 126.
    return code > ' ' && code < 127;
}

} // namespace

Input keyInput(unsigned char key) {
    // Digits and punctuation come through toupper unchanged.
    return {InputKind::Key, std::toupper(key)};
}

Input specialKeyInput(int glutKey) {
    return {InputKind::SpecialKey, glutKey};
}

Input mouseButtonInput(int glutButton) {
    return {InputKind::MouseButton, glutButton};
}

Input padButtonInput(int padButton) {
    return {InputKind::PadButton, padButton};
}

std::string inputName(const Input& input) {
    for (const Named& named : kNames)
        if (named.kind == input.kind && named.code == input.code)
            return named.name;
    // The kind is checked because other kinds' codes are not characters: a special key whose code
    // happened to be 65 must not be named "A".
    if (input.kind == InputKind::Key && printable(input.code))
        return std::string(1, char(input.code));
    // Reached by a code with neither a row nor a printable character, such as Escape's 27.
    return "?";
}

std::optional<Input> inputNamed(std::string_view name) {
    for (const Named& named : kNames)
        if (sameText(name, named.name))
            return Input{named.kind, named.code};
    // Only a single character can still be a key here, so an empty name gives none, and so does
    // "Escape", which has no row. The cast turns a byte above 127 into a value that printable
    // refuses.
    if (name.size() == 1 && printable((unsigned char)name[0]) && name[0] != char(kEscape))
        return keyInput((unsigned char)name[0]);
    return std::nullopt;
}
