// SPDX-License-Identifier: MIT
// rememberedChoices.h -- the menu's last choices, kept in the player's state folder
// ($XDG_STATE_HOME/skarvion/choices) when a flight starts and highlighted at the next start
#pragma once

#include "flight/Skill.h"
#include "match/matchChoice.h"

#include <string>

constexpr const char* kChoicesFileName = "choices";
constexpr const char* kChoicesHeader = "# skarvion choices 1"; // the file's first line

// Every choice of the menu; the defaults are the design's first start and the match's.
struct MenuChoices {
    int team = 0, ship = 0, primary = 0, secondary = 0;
    int rivals = 0; // 0, 2, 4 or 8
    MatchMode mode = MatchMode::FreeForAll;
    int limit = kDefaultMatchLimit;
    Skill skill = Skill::Normal;
};

// The file's text: the header, then one "name=value" line a choice.
std::string choicesText(const MenuChoices& choices);

// The choices a file's text holds. A value that is missing, unknown or out of range keeps its
// default and the first such line is told in problem; a text that does not start with the
// header is not the game's (all defaults, problem says so). problem is "" for a sound file.
MenuChoices parseChoices(const std::string& text, std::string& problem);

MenuChoices heldChoices();                    // the selection globals as they are
void holdChoices(const MenuChoices& choices); // into the selection globals

// At start-up, before the menu is built: the remembered choices into the selection globals. No
// file: nothing changes. A damaged file: one line on standard error, moved aside, its sound
// values used.
void loadRememberedChoices();

// Writes the held choices (atomically); a folder that cannot be written: one line, once.
void rememberChoices();

// Listens to the game: every flight's start remembers the choices. Once at start-up.
void initRememberedChoices();
