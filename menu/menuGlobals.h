// SPDX-License-Identifier: MIT
// menuGlobals.h -- the pre-flight menu's items and font, made by buildMenu. Defined with the rest
// of the game's globals in the shell.
#pragma once

#include <vector>

class GLFont;
class LimitMenuItem;
class ModeMenuItem;
class OkMenuItem;
class PrimaryMenuItem;
class RivalsMenuItem;
class SecondaryMenuItem;
class ShipMenuItem;
class SkillMenuItem;
class TeamMenuItem;

// The items (the choices they set are in scene/worldGlobals.h).
extern std::vector<TeamMenuItem*> gTeamItems;           // owned; display order
extern std::vector<ShipMenuItem*> gShipItems;           // owned
extern std::vector<PrimaryMenuItem*> gPrimaryItems;     // owned
extern std::vector<SecondaryMenuItem*> gSecondaryItems; // owned
extern std::vector<RivalsMenuItem*> gRivalsItems;       // owned
extern std::vector<ModeMenuItem*> gModeItems;           // owned; the match's mode
extern std::vector<LimitMenuItem*> gLimitItems;         // owned; the match's limit
extern std::vector<SkillMenuItem*> gSkillItems;         // owned; the rivals' skill
extern OkMenuItem* gOkItem;                             // owned
extern GLFont* gMenuFont;                               // owned; Arial 18
