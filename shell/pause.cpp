// SPDX-License-Identifier: MIT
// pause.cpp -- the pause's clocks, its overlay and what makes it
#include "shell/pause.h"

#include "controls/Input.h"
#include "menu/MenuItem.h"
#include "platform/clock.h"
#include "platform/gl.h"
#include "platform/sound.h"
#include "platform/windowFocus.h"
#include "settings/Settings.h"
#include "shell/settingsScreen.h"
#include "events/gameEvents.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

#include <string>

namespace {

constexpr uint32_t kFocusPollMs = 250; // often enough to pause before a shot lands
constexpr int kButtonWidth = 150, kButtonHeight = 50, kButtonGap = 10;

bool paused = false;
uint32_t pausedAt = 0;
uint32_t lastFocusPoll = 0;
// The focus seen by the previous poll. watchFocus compares against it so that only a change to
// Elsewhere pauses.
WindowFocus lastFocus = WindowFocus::Unknown;

class PauseButton final : public MenuItem {
  public:
    enum Kind { Resume, Settings, Quit } kind;
    PauseButton(Kind kind_, const char* label_) : MenuItem(0, 0, 0, 0, label_), kind(kind_) {}
    void activate() override {
        switch (kind) {
        case Resume:
            resumeGame(tickCount());
            break;
        case Settings:
            openSettingsScreen();
            break;
        case Quit:
            quitGame();
        }
    }
};

// The order matters: focused indexes this array, and index 0, Resume, is where each pause starts.
PauseButton buttons[] = {{PauseButton::Resume, "     Resume"},
                         {PauseButton::Settings, "    Settings"},
                         {PauseButton::Quit, "       Quit"}};
int focused = 0;

// Lays the buttons out in a column centred in the window as it is now.
void placeButtons() {
    // GL window coordinates, y up, so each next button has a smaller top. In an 800 by 600 window
    // left is 325 and the tops are 350, 290 and 230.
    const int left = (gScreenWidth - kButtonWidth) / 2;
    int top = gScreenHeight / 2 + kButtonHeight;
    for (int i = 0; i < 3; ++i) {
        PauseButton& b = buttons[i];
        b.left = left;
        b.right = left + kButtonWidth;
        b.top = top;
        b.bottom = top - kButtonHeight;
        b.selected = i == focused;
        top -= kButtonHeight + kButtonGap;
    }
}

// Prefers the first binding that is not a controller's, then the first binding of whatever kind.
// With nothing bound it names the Resume button instead.
std::string pauseKeyName() {
    const std::vector<Input>& inputs = gSettings.bindings.inputsOf(Action::Pause);
    for (const Input& input : inputs)
        if (!input.fromController())
            return inputName(input);
    return inputs.empty() ? std::string("Resume") : inputName(inputs.front());
}

} // namespace

bool gamePaused() {
    return paused;
}

void pauseGame(const char* why, uint32_t tick) {
    // A second cause during a pause must not move pausedAt, or resumeGame would count too little
    // paused time.
    if (paused || gInMenu)
        return;
    paused = true;
    pausedAt = tick;
    focused = 0;
    pauseSounds();
    tellPause(why);
}

void resumeGame(uint32_t tick) {
    if (!paused)
        return;
    paused = false;
    // Unsigned subtraction stays right when the tick counter wraps once. Paused at 5000 and
    // resumed at 8000 gives 3000: a last step at 4990 becomes 7990, so a step at 8010 covers 20
    // ms.
    const uint32_t length = tick - pausedAt;
    // The step after the pause is measured from the last step before it, moved on by the time
    // paused: it covers only the flight's own time. The HUD clock moves on with it.
    gLastUpdateTick += length;
    gStartTick += length;
    gLastUpdateMs += float(length);
    gStartMs += float(length);
    resumeSounds();
    tellResume(length);
}

void watchFocus(uint32_t tick) {
    if (uint32_t(tick - lastFocusPoll) < kFocusPollMs)
        return;
    lastFocusPoll = tick;
    const WindowFocus focus = gameWindowFocus();
    // Pauses on the change, not the state: a player who resumes while another window still has the
    // focus is not paused again at the next poll.
    if (focus == WindowFocus::Elsewhere && lastFocus != WindowFocus::Elsewhere)
        pauseGame("focus", tick);
    lastFocus = focus;
}

void onWindowStatus(int state) {
    if (state == GLUT_HIDDEN || state == GLUT_FULLY_COVERED)
        pauseGame("hidden", tickCount());
}

void drawPauseOverlay() {
    // The game stays paused while the settings screen is open; the overlay gives way to it and
    // shows again once it closes.
    if (!paused || !gMenuFont || settingsScreenOpen())
        return;
    // Done on every draw, so a resized window or a moved focus shows in the next frame.
    placeButtons();
    beginWindowOverlay();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 0, 0.5f); // dims the frozen flight under the words
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(gScreenWidth, 0);
    glVertex2i(gScreenWidth, gScreenHeight);
    glVertex2i(0, gScreenHeight);
    glEnd();
    glColor3f(1.0f, 0.1f, 0.1f); // the menu's label colour
    const int x = buttons[0].left;
    const int y = buttons[0].top + 60;
    gMenuFont->printInt(x + 40, y + 30, "%s", kPausedTitle);
    gMenuFont->printInt(x - 170, y, "%s to resume - Settings to change them - Escape to quit",
                        pauseKeyName().c_str());
    glEnable(GL_LIGHTING);
    for (const PauseButton& b : buttons)
        b.draw();
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    endWindowOverlay();
}

bool pauseOverlayClick(int x, int y) {
    // Hit-tests against the window's present size, not the one last drawn.
    placeButtons();
    for (PauseButton& b : buttons)
        if (b.click(x, y))
            return true;
    return false;
}

void pauseOverlayMove(int rows) {
    // Wraps at both ends. Adding 3 keeps the left side of % from going negative: from 0, -1 gives
    // 2, Quit. rows must not be below -3.
    focused = (focused + rows + 3) % 3;
}

void pauseOverlayActivate() {
    buttons[focused].activate();
}
