// SPDX-License-Identifier: MIT
// Action.cpp -- the actions' names and labels
#include "controls/Action.h"

namespace {

// Turns actions into their texts and back through one table: the lookups by action index it with
// the enum's value, the lookup by name searches it.
struct ActionText {
    const char* name;
    const char* label;
};
// Rows must stand in the order of Action's enumerators, since position alone ties a row to its
// action.
const ActionText kTexts[kActionCount] = {
    {"throttle_up", "Throttle up"},
    {"throttle_down", "Throttle down"},
    {"strafe_left", "Strafe left"},
    {"strafe_right", "Strafe right"},
    {"roll_left", "Roll left"},
    {"roll_right", "Roll right"},
    {"fire_primary", "Fire primary"},
    {"fire_secondary", "Fire secondary"},
    {"pause", "Pause"},
    {"respawn", "Fly again / Enter"},
    {"wireframe", "Wireframe"},
    {"filled", "Filled"},
    {"show_volumes", "Show volumes"},
};

} // namespace

const char* actionName(Action action) {
    return kTexts[int(action)].name;
}

const char* actionLabel(Action action) {
    return kTexts[int(action)].label;
}

// The match is exact, case included: "pause" gives Action::Pause, "Pause" gives none.
std::optional<Action> actionNamed(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kTexts[i].name)
            return Action(i);
    return std::nullopt;
}
