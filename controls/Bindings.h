// SPDX-License-Identifier: MIT
// Bindings.h -- which keys, mouse buttons and controller buttons do which action
#pragma once

#include "controls/Action.h"
#include "controls/Input.h"

#include <optional>
#include <vector>

// Each action holds any number of inputs; an input does at most one action. The keyboard and
// mouse inputs of an action and its controller inputs are kept apart: binding a key replaces
// the action's keys and mouse buttons and leaves its controller buttons alone, and the other way
// round.
class Bindings {
  public:
    // The game's own keys: W S throttle, A D strafe, Q E roll, the left and right mouse buttons
    // fire, P pause, Enter to fly again, F1 F2 wireframe and fill, Home the volumes; and the
    // controller layout of the README.
    static Bindings defaults();
    static Bindings none(); // nothing bound

    std::optional<Action> actionFor(const Input& input) const; // none when unbound
    const std::vector<Input>& inputsOf(Action action) const;

    // The other action input already does, if any: the conflict binding it to action would make.
    std::optional<Action> conflictFor(Action action, const Input& input) const;

    // Binds input to action in place of the action's inputs of input's kind (controller or
    // keyboard and mouse). An action that held input already loses it and gets the inputs of
    // that kind action had (a swap), so no action is left without a way to do it by accident.
    void bind(Action action, const Input& input);

    // Adds input to action as it stands (the settings file's lists). False, and nothing changed,
    // when another action holds it.
    bool add(Action action, const Input& input);

    // Takes every input of the given kind (controller or not) off action.
    void clear(Action action, bool controller);
    void unbind(const Input& input); // off whichever action holds it

    bool operator==(const Bindings& other) const;
    bool operator!=(const Bindings& other) const { return !(*this == other); }

  private:
    std::vector<Input> inputs_[kActionCount];
};
