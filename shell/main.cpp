// SPDX-License-Identifier: MIT
// main.cpp -- program entry: the window, the fixed GL state, the callbacks, the main loop
#include "menu/CornerMenuItem.h"
#include "platform/clock.h"
#include "platform/displayFaults.h"
#include "platform/endSignals.h"
#include "platform/gameController.h"
#include "platform/gl.h"
#include "platform/windowIdentity.h"
#include "shell/commandLine.h"
#include "shell/frameLog.h"
#include "shell/frameLoop.h"
#include "shell/framePacing.h"
#include "shell/gameSound.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "settings/settingsFile.h"
#include "shell/input.h"
#include "shell/joinScreen.h"
#include "shell/lanServerSearch.h"
#include "shell/serverSwitch.h"
#include "shell/settingsScreen.h"
#include "shell/pause.h"
#include "shell/playerInput.h"
#include "shell/virtualController.h"
#include "shell/windowMode.h"
#include "shell/windowIcon.h"
#include "shell/worldSetup.h"
#include "shell/difficulty.h"
#include "shell/eventLog.h"
#include "match/rivals.h"
#include "online/onlineGame.h"
#include "match/matchPlay.h"
#include "match/records.h"
#include "menu/rememberedChoices.h"
#include "shell/matchFlow.h"
#include "view/renderScale.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The first frame needs no sound: the device is opened and the sounds loaded once it is shown
// (several milliseconds less before the window shows the game), then frames go on as usual.
void displayFirstFrame() {
    glutDisplayFunc(onDisplay);
    onDisplay();
    // The first frame needs no controller and no sound: SDL's start (10 ms and more) and the
    // sound device's come after it is shown.
    openControllers(gSettings.mappingFile); // plugged ones report as they are found
    openVirtualControllerScript();          // only with SKARVION_VIRTUAL_CONTROLLER set
    startGameSound();                       // unless SKARVION_SOUND=0; silent without a device
}

// The menu's Join button: the offline game kept for the way back, then the screen.
void openJoinFromMenu() {
    keepOfflineGame();
    openJoinScreen();
}

// The Join screen joins as the player's --name, and the world follows its joins.
void setUpJoinScreen(const CommandLineAnswer& answer) {
    static LanServerSearch search; // its socket opens at the first query: the screen's opening
    JoinScreenHooks hooks;
    hooks.search = &search;
    hooks.name = answer.name;
    hooks.joined = joinedFromMenu;
    hooks.failed = backOffline;
    setJoinScreenHooks(hooks);
    joinMenuItem()->opener = openJoinFromMenu;
}

} // namespace

int main(int argc, char** argv) {
    // --help and --version are answered before GLUT opens a display: they need no X server.
    const CommandLineAnswer answer = answerCommandLine(argc, argv, stdout);
    if (!answer.startGame)
        return answer.status;
    // --connect: the server's answer before anything is built (its seed makes the rock field).
    if (answer.connect && !joinServer(answer.host, answer.port, answer.name))
        return 1;
    loadSettings(); // settings.toml, before the window: its mode and size come from there
    if (answer.windowModeGiven)
        requestWindowMode({answer.fullscreen, answer.width, answer.height});

    watchDisplayFaults(); // a window closed from outside ends the game with one line, status 1
    catchEndSignals();    // SIGTERM, SIGINT, SIGHUP: the loop ends the game as Escape does
    // freeglut names the program in its messages by argv[0], which the launcher makes a path
    // deep in the installed tree: the player knows the game as "skarvion".
    char programName[] = "skarvion";
    argv[0] = programName;
    glutInit(&argc, argv);
    openGameWindow("Skarvion");
    identifyGameWindow(); // WM_CLASS and _NET_WM_PID, so a desktop ties the window to its entry
    watchGameWindow();    // its destruction from outside is seen even when nothing draws to it
    showWindowIcon();     // _NET_WM_ICON from Images/skarvion_icon.tga
    completeStartupNotification(); // the desktop's launch feedback ends: the window is there

    glutDisplayFunc(displayFirstFrame);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouse);
    handleWindowClose();              // the window manager's close button quits as Escape does
    glutKeyboardUpFunc(onKeyboardUp); // releases, for hold-to-fire
    glutSpecialUpFunc(onSpecialKeyUp);
    glutMotionFunc(onPointerMove);
    glutPassiveMotionFunc(onPointerMove);
    glutWindowStatusFunc(onWindowStatus); // a hidden window pauses the flight

    std::printf("Initializing game...\n");
    std::fflush(stdout);
    openFrameLog(); // only with SKARVION_FRAME_LOG set
    // The remembered choices, which the menu highlights: before initGame builds it. A skill that
    // SKARVION_DIFFICULTY asks for goes before the remembered one.
    loadRememberedChoices();
    if (const char* difficulty = std::getenv(kDifficultyVariable); difficulty && *difficulty)
        applyRequestedDifficulty();
    holdServerMatch(); // --connect: the menu shows the server's mode and limit, not the last ones
    loadRecords();
    initGame();
    settingsMenuItem()->opener = openSettingsScreen; // the menu's corner button
    setUpJoinScreen(answer);                         // and the one under it
    openEventLog(); // only with SKARVION_EVENT_LOG set; "ms" counts from here
    initRivals();   // after the log, which hears every death before the rivals count it
    // After the log too, which writes a death before the match's score for it.
    initRememberedChoices();
    initMatch();
    initMatchFlow();

    initFramePacing(); // SKARVION_MAX_FPS, 60 unless it says otherwise; vertical sync asked for
    initRenderScale(framePeriod()); // SKARVION_RENDER_SCALE: the window's pixels unless it says
    gLastTick = tickCount();
    glutMainLoop();
    return 0;
}
