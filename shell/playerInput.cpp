// SPDX-License-Identifier: MIT
// playerInput.cpp -- routing inputs to actions and screens, the controllers and the pointer
#include "shell/playerInput.h"

#include "controls/Bindings.h"
#include "flight/LocalPlayer.h"
#include "menu/preflightMenu.h"
#include "platform/clock.h"
#include "platform/gameController.h"
#include "platform/gl.h"
#include "scene/Object3d.h"
#include "view/drawMode.h"
#include "settings/Settings.h"
#include "shell/joinScreen.h"
#include "shell/serverSwitch.h"
#include "shell/settingsScreen.h"
#include "shell/globals.h"
#include "shell/pause.h"
#include "match/matchPlay.h"
#include "match/respawn.h"
#include "menu/menuFocus.h"
#include "shell/matchFlow.h"
#include "shell/virtualController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kStickFullTurn = 0.05f;     // the cursor's turn at the display's edge
constexpr float kStickStrafe = 0.5f;        // right stick past half its travel strafes
constexpr float kPointerPixelsPerPass = 12; // the left stick moving the pointer in the screens

bool held[kActionCount] = {};
int pointerX = 0, pointerY = 0;  // window pixels, y down: where the pointer was last seen
std::vector<PadEvent> padEvents; // reused: no allocation in flight

bool inFlight() {
    return !gInMenu && !gamePaused() && !settingsScreenOpen();
}

// Moves the focus or presses the focused button of the pause overlay.
void pausedInput(const Input& input) {
    const std::optional<Action> action = gSettings.bindings.actionFor(input);
    if (action == Action::Pause) {
        resumeGame(tickCount());
        return;
    }
    if (input == specialKeyInput(GLUT_KEY_UP) || input == padButtonInput(int(PadButton::DpadUp)))
        pauseOverlayMove(-1);
    else if (input == specialKeyInput(GLUT_KEY_DOWN) ||
             input == padButtonInput(int(PadButton::DpadDown)))
        pauseOverlayMove(1);
    else if (input == keyInput(13) || input == padButtonInput(int(PadButton::A)))
        pauseOverlayActivate();
    else if (input == padButtonInput(int(PadButton::B)))
        resumeGame(tickCount());
}

// The controller's A in the menu: a click where the pointer is, as the mouse would make it.
void clickAtPointer() {
    menuClick(pointerX, gScreenHeight - pointerY);
}

// The menu by keyboard: the arrows move the focus, Space and Enter choose or start.
void menuInput(const Input& input) {
    if (input == padButtonInput(int(PadButton::A)))
        clickAtPointer();
    else if (input == specialKeyInput(GLUT_KEY_UP))
        moveMenuFocus(MenuArrow::Up);
    else if (input == specialKeyInput(GLUT_KEY_DOWN))
        moveMenuFocus(MenuArrow::Down);
    else if (input == specialKeyInput(GLUT_KEY_LEFT))
        moveMenuFocus(MenuArrow::Left);
    else if (input == specialKeyInput(GLUT_KEY_RIGHT))
        moveMenuFocus(MenuArrow::Right);
    else if (input == keyInput(' ') || input == keyInput(13))
        menuKeyTyped(input == keyInput(' ') ? ' ' : 13);
}

// An ended match's results: Enter (or the respawn action, or A) plays another match, M goes back
// to the menu; nothing else but Escape does anything.
void resultsInput(const Input& input, const std::optional<Action>& action) {
    if (input == keyInput(13) || action == Action::Respawn ||
        input == padButtonInput(int(PadButton::A)))
        matchKeyTyped(13);
    else if (input == keyInput('m') || input == keyInput('M'))
        matchKeyTyped('m');
}

void readControllerEvents() {
    padEvents.clear();
    pollControllers(padEvents);
    for (const PadEvent& event : padEvents) {
        if (event.kind == PadEvent::Connected || event.kind == PadEvent::Disconnected) {
            std::printf("Controller %s: %s\n",
                        event.kind == PadEvent::Connected ? "connected" : "disconnected",
                        event.name.c_str());
            std::fflush(stdout);
            continue;
        }
        routeInput(padButtonInput(int(event.button)), event.kind == PadEvent::Pressed);
    }
}

// Outside the flight the left stick moves the pointer, so the menu is played as with a mouse.
void stickMovesPointer() {
    const float x = stickResponse(padAxis(PadAxis::LeftX), gSettings.deadZone, 1);
    const float y = stickResponse(padAxis(PadAxis::LeftY), gSettings.deadZone, 1);
    if (x == 0 && y == 0)
        return;
    pointerX = std::max(0, std::min(gScreenWidth - 1, pointerX + int(x * kPointerPixelsPerPass)));
    pointerY = std::max(0, std::min(gScreenHeight - 1, pointerY + int(y * kPointerPixelsPerPass)));
    glutWarpPointer(pointerX, pointerY);
}

void showPointer(bool shown) {
    static int current = -1;
    if (current == int(shown))
        return;
    current = int(shown);
    glutSetCursor(shown ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
}

} // namespace

void onPointerMove(int x, int y) {
    pointerX = x;
    pointerY = y;
}

void routeInput(const Input& input, bool pressed) {
    const std::optional<Action> action = gSettings.bindings.actionFor(input);
    if (action)
        held[int(*action)] = pressed;
    if (!pressed)
        return;
    if (settingsScreenOpen()) {
        settingsScreenInput(input);
        return;
    }
    if (joinScreenOpen()) { // only a controller's buttons come here: the keys are typed text
        joinScreenPadButton(input);
        return;
    }
    if (gamePaused()) {
        pausedInput(input);
        return;
    }
    if ((input == keyInput(13) || input == padButtonInput(int(PadButton::A))) && leaveLostServer())
        return; // the lost server's line names Enter: back to the menu, offline
    if (gInMenu) {
        menuInput(input);
        return;
    }
    if (matchOver()) {
        resultsInput(input, action);
        return;
    }
    if (action)
        performAction(*action);
}

void performAction(Action action) {
    if (gInMenu)
        return;
    if (gamePaused()) {
        if (action == Action::Pause)
            resumeGame(tickCount());
        return;
    }
    LocalPlayer* craft = gLocalPlayer;
    const bool alive = craft && craft->alive;
    switch (action) {
    case Action::ThrottleUp:
        if (alive)
            craft->throttleUp();
        break;
    case Action::ThrottleDown:
        if (alive)
            craft->throttleDown();
        break;
    case Action::StrafeLeft:
        if (alive)
            craft->strafe(-kStrafeAmount);
        break;
    case Action::StrafeRight:
        if (alive)
            craft->strafe(kStrafeAmount);
        break;
    case Action::RollLeft:
        if (alive)
            craft->rollWithCamera(-gRollStep);
        break;
    case Action::RollRight:
        if (alive)
            craft->rollWithCamera(gRollStep);
        break;
    case Action::FirePrimary:
        if (craft)
            craft->firePrimary();
        break;
    case Action::FireSecondary:
        if (craft)
            craft->fireSecondary();
        break;
    case Action::Pause:
        pauseGame("key", tickCount());
        releaseEveryAction();
        break;
    case Action::Respawn:
        respawnIfAwaiting();
        break;
    case Action::Wireframe:
        setWireframe(true);
        break;
    case Action::Filled:
        setWireframe(false);
        break;
    case Action::ShowVolumes:
        for (Object3d* object : gObjectList)
            object->toggleVolumeShown();
        break;
    case Action::Count:
        break;
    }
}

bool actionHeld(Action action) {
    return held[int(action)];
}

void releaseEveryAction() {
    for (bool& h : held)
        h = false;
}

void pollPlayerInput(uint32_t tick) {
    runVirtualControllerScript(); // only with SKARVION_VIRTUAL_CONTROLLER set
    readControllerEvents();
    watchFocus(tick);
    if (gamePaused())
        releaseEveryAction();
    if (!inFlight())
        stickMovesPointer();
    showPointer(!inFlight());
}

void fireHeldWeapons() {
    if (!gSettings.holdToFire || !gLocalPlayer || !gLocalPlayer->alive)
        return;
    if (held[int(Action::FirePrimary)])
        gLocalPlayer->firePrimary();
    if (held[int(Action::FireSecondary)])
        gLocalPlayer->fireSecondary();
}

float stickResponse(float value, float deadZone, float curve) {
    const float magnitude = std::fabs(value);
    if (magnitude <= deadZone || deadZone >= 1)
        return 0;
    const float past = std::fmin((magnitude - deadZone) / (1 - deadZone), 1.0f);
    const float shaped = std::pow(past, curve < 1 ? 1 : curve);
    return value < 0 ? -shaped : shaped;
}

StickTurn stickTurn() {
    const float x =
        stickResponse(padAxis(PadAxis::LeftX), gSettings.deadZone, gSettings.responseCurve);
    const float y =
        stickResponse(padAxis(PadAxis::LeftY), gSettings.deadZone, gSettings.responseCurve);
    // Right and down on the stick, like the cursor right of and below the centre, turn right
    // and nose down: negative inputs.
    StickTurn turn = {-x * kStickFullTurn, -y * kStickFullTurn};
    if (gSettings.invertPitch)
        turn.vertical = -turn.vertical;
    return turn;
}

void stickStrafe() {
    const float strafe = padAxis(PadAxis::RightX);
    if (gLocalPlayer && gLocalPlayer->alive && std::fabs(strafe) > kStickStrafe)
        gLocalPlayer->strafe(strafe < 0 ? -kStrafeAmount : kStrafeAmount);
}

float sensitiveTurn(float turn, float sensitivity) {
    return turn * sensitivity;
}
