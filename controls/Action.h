// SPDX-License-Identifier: MIT
// Action.h -- what the player can do, by name: the game reads actions, never raw keys or buttons
#pragma once

#include <optional>
#include <string_view>

// Escape is no action: it quits at once, in every screen, and cannot be rebound.
enum class Action {
    ThrottleUp,
    ThrottleDown,
    StrafeLeft,
    StrafeRight,
    RollLeft,
    RollRight,
    FirePrimary,
    FireSecondary,
    Pause,
    Respawn, // fly again once the craft is destroyed; Enter in the menus
    Wireframe,
    Filled,
    ShowVolumes,
    Count
};
constexpr int kActionCount = int(Action::Count);

const char* actionName(Action action);                    // the settings file's name: "throttle_up"
const char* actionLabel(Action action);                   // the settings screen's: "Throttle up"
std::optional<Action> actionNamed(std::string_view name); // none for an unknown name
