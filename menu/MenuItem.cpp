// SPDX-License-Identifier: MIT
// MenuItem.cpp -- hit tests, activation and drawing of the menu's buttons
#include "menu/MenuItem.h"

#include "flight/Skill.h"
#include "match/matchChoice.h"
#include "menu/preflightMenu.h"
#include "platform/gl.h"
#include "events/gameEvents.h"
#include "menu/menuGlobals.h"
#include "scene/worldGlobals.h"
#include "match/flightStart.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

#include <vector>

namespace {

constexpr int kBorder = 2;      // pixels of frame around the face
constexpr int kLabelInset = 20; // pixels from the left edge to the label
constexpr int kFullRow = 50;    // pixels: a row of the design's columns, its label 20 up

// The label's height above the bottom edge: 20 in a row of 50, as much of a lower row.
int labelRise(int rowHeight) {
    return rowHeight >= kFullRow ? kLabelInset : rowHeight * kLabelInset / kFullRow;
}

// Clears the highlight of every item of the column, then highlights the chosen one.
template <class Item> void highlightAlone(const std::vector<Item*>& column, Item* chosen) {
    for (Item* item : column)
        item->selected = false;
    chosen->selected = true;
}

} // namespace

MenuItem::MenuItem(int top_, int bottom_, int left_, int right_, const char* label_)
    : top(top_), bottom(bottom_), left(left_), right(right_), label(label_) {}

bool MenuItem::click(int x, int y) {
    if (!enabled || x < left || x > right || y < bottom || y > top)
        return false;
    choose();
    return true;
}

void MenuItem::choose() {
    if (!enabled)
        return;
    activate();
    if (gInMenu) // OK left the menu: that is the flight's start, not a choice
        tellMenuChoice();
}

void MenuItem::draw() const {
    glDisable(GL_TEXTURE_2D);
    // Not offered, the chosen item still stands out, pale: the player sees what the server chose.
    const float pale = 0.8f, greyBorder = selected ? pale : 0.35f,
                greyLabel = selected ? pale : 0.45f;
    if (!enabled)
        glColor3f(greyBorder, greyBorder, greyBorder);
    else if (selected)
        glColor3f(0.1f, 1.0f, 1.0f);
    else
        glColor3f(0.1f, 0.1f, 1.0f);
    fillRectangle(left, top, right, bottom);
    glColor3f(0.1f, 0.1f, 0.1f);
    fillRectangle(left + kBorder, top - kBorder, right - kBorder, bottom + kBorder);
    if (enabled)
        glColor3f(1.0f, 0.1f, 0.1f);
    else
        glColor3f(greyLabel, greyLabel, greyLabel);
    // The label is printed as text, never used as a format.
    if (const GLFont* font = menuLabelFont())
        font->printInt(left + kLabelInset, bottom + labelRise(top - bottom), "%s", label);
    glEnable(GL_TEXTURE_2D);
}

void TeamMenuItem::activate() {
    highlightAlone(gTeamItems, this);
    gSelectedTeam = index;
}

void ShipMenuItem::activate() {
    highlightAlone(gShipItems, this);
    gSelectedShip = index;
}

void PrimaryMenuItem::activate() {
    highlightAlone(gPrimaryItems, this);
    gSelectedPrimary = index;
}

void SecondaryMenuItem::activate() {
    highlightAlone(gSecondaryItems, this);
    gSelectedSecondary = index;
}

void RivalsMenuItem::activate() {
    highlightAlone(gRivalsItems, this);
    gSelectedRivals = index >= 0 && index < 4 ? kCounts[index] : 0;
}

void ModeMenuItem::activate() {
    highlightAlone(gModeItems, this);
    gSelectedMode = index == 1 ? MatchMode::Teams : MatchMode::FreeForAll;
}

void LimitMenuItem::activate() {
    highlightAlone(gLimitItems, this);
    gSelectedLimit = index;
}

void SkillMenuItem::activate() {
    highlightAlone(gSkillItems, this);
    gSelectedSkill = index == 0 ? Skill::Easy : index == 2 ? Skill::Hard : Skill::Normal;
}

void OkMenuItem::activate() {
    beginFlight();
}
