// SPDX-License-Identifier: MIT
// Bindings.cpp -- the default bindings, the lookups and rebinding
#include "controls/Bindings.h"

#include "platform/gameController.h"
#include "platform/gl.h"

#include <algorithm>

namespace {

// Keeps a list of inputs per action and finds an input's action by scanning those lists in the
// enum's order. Both ways of giving an action an input look up its present holder first, so that
// no input ends up under two actions: add refuses when another action has it, while bind takes it
// away and hands back what its own action had. Removal by kind and ordered insertion are shared
// helpers, which keep each list with its keyboard and mouse inputs ahead of its controller inputs.
constexpr unsigned char kEnter = 13;

// The flag names the kind that stays: true leaves only controller inputs, false only keys and
// mouse buttons.
void keep(std::vector<Input>& inputs, bool controller) {
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(),
                                [controller](const Input& input) {
                                    return input.fromController() != controller;
                                }),
                 inputs.end());
}

// Keys and mouse buttons first, then controller buttons, each in the order they came: one
// action's list reads the same however it was built.
void place(std::vector<Input>& inputs, const Input& input) {
    // A controller input goes last. Another goes before the first controller input, or last if
    // there is none: adding F1 to W, PadUp gives W, F1, PadUp.
    auto at = inputs.end();
    if (!input.fromController())
        at = std::find_if(inputs.begin(), inputs.end(),
                          [](const Input& bound) { return bound.fromController(); });
    inputs.insert(at, input);
}

} // namespace

Bindings Bindings::none() {
    return Bindings();
}

Bindings Bindings::defaults() {
    Bindings b;
    // Defaults go through add, so a key listed for two actions would stay with the first.
    const auto key = [&b](Action action, unsigned char k) { b.add(action, keyInput(k)); };
    const auto pad = [&b](Action action, PadButton button) {
        b.add(action, padButtonInput(int(button)));
    };
    key(Action::ThrottleUp, 'W');
    key(Action::ThrottleDown, 'S');
    key(Action::StrafeLeft, 'A');
    key(Action::StrafeRight, 'D');
    key(Action::RollLeft, 'Q');
    key(Action::RollRight, 'E');
    b.add(Action::FirePrimary, mouseButtonInput(GLUT_LEFT_BUTTON));
    b.add(Action::FireSecondary, mouseButtonInput(GLUT_RIGHT_BUTTON));
    key(Action::Pause, 'P');
    key(Action::Respawn, kEnter);
    b.add(Action::Wireframe, specialKeyInput(GLUT_KEY_F1));
    b.add(Action::Filled, specialKeyInput(GLUT_KEY_F2));
    b.add(Action::ShowVolumes, specialKeyInput(GLUT_KEY_HOME));

    pad(Action::ThrottleUp, PadButton::DpadUp);
    pad(Action::ThrottleDown, PadButton::DpadDown);
    pad(Action::StrafeLeft, PadButton::DpadLeft);
    pad(Action::StrafeRight, PadButton::DpadRight);
    pad(Action::RollLeft, PadButton::LeftShoulder);
    pad(Action::RollRight, PadButton::RightShoulder);
    pad(Action::FirePrimary, PadButton::RightTrigger);
    pad(Action::FireSecondary, PadButton::LeftTrigger);
    pad(Action::Pause, PadButton::Start);
    pad(Action::Respawn, PadButton::A);
    return b;
}

std::optional<Action> Bindings::actionFor(const Input& input) const {
    for (int a = 0; a < kActionCount; ++a)
        for (const Input& bound : inputs_[a])
            if (bound == input)
                return Action(a);
    return std::nullopt;
}

const std::vector<Input>& Bindings::inputsOf(Action action) const {
    return inputs_[int(action)];
}

std::optional<Action> Bindings::conflictFor(Action action, const Input& input) const {
    const std::optional<Action> holder = actionFor(input);
    if (holder && *holder != action)
        return holder;
    return std::nullopt;
}

void Bindings::bind(Action action, const Input& input) {
    const bool controller = input.fromController();
    // A copy, because clear is about to take these same inputs out of the action's own list.
    std::vector<Input> previous = inputs_[int(action)];
    keep(previous, controller); // the action's inputs of this kind, which a swap hands over
    // Clearing comes before the final place, so binding an input the action already holds leaves
    // it there once, not twice.
    clear(action, controller);
    // From the defaults, binding W to Pause takes W from ThrottleUp and gives it P: ThrottleUp
    // then holds P and PadUp, Pause holds W and PadStart.
    if (const std::optional<Action> holder = conflictFor(action, input)) {
        std::vector<Input>& theirs = inputs_[int(*holder)];
        theirs.erase(std::remove(theirs.begin(), theirs.end(), input), theirs.end());
        for (const Input& given : previous)
            place(theirs, given);
    }
    place(inputs_[int(action)], input);
}

bool Bindings::add(Action action, const Input& input) {
    const std::optional<Action> holder = actionFor(input);
    // Adding an input again to its own action succeeds without a second entry.
    if (holder)
        return *holder == action;
    place(inputs_[int(action)], input);
    return true;
}

void Bindings::clear(Action action, bool controller) {
    // Negated because keep is told which kind stays, and clear which kind goes.
    keep(inputs_[int(action)], !controller);
}

void Bindings::unbind(const Input& input) {
    for (std::vector<Input>& inputs : inputs_)
        inputs.erase(std::remove(inputs.begin(), inputs.end(), input), inputs.end());
}

// Order within a list counts: the same keys added in another order compare unequal.
bool Bindings::operator==(const Bindings& other) const {
    for (int a = 0; a < kActionCount; ++a)
        if (inputs_[a] != other.inputs_[a])
            return false;
    return true;
}
