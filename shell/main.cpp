// SPDX-License-Identifier: MIT
// main.cpp -- program entry: the window, the fixed GL state, the callbacks, the main loop
#include "platform/clock.h"
#include "platform/displayFaults.h"
#include "platform/gl.h"
#include "platform/windowIdentity.h"
#include "shell/commandLine.h"
#include "shell/frameLog.h"
#include "shell/frameLoop.h"
#include "shell/framePacing.h"
#include "shell/gameSound.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "shell/worldSetup.h"
#include "shell/eventLog.h"
#include "shell/rivals.h"
#include "match/matchFlow.h"
#include "match/matchPlay.h"
#include "match/records.h"
#include "menu/rememberedChoices.h"

#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version are answered before GLUT opens a display: they need no X server.
    const CommandLineAnswer answer = answerCommandLine(argc, argv, stdout);
    if (!answer.startGame)
        return answer.status;

    watchDisplayFaults(); // a window closed from outside ends the game with one line, status 1
    glutInit(&argc, argv);
    openGameWindow("Skarvion");
    identifyGameWindow(); // WM_CLASS and _NET_WM_PID, so a desktop ties the window to its entry

    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouse);

    std::printf("Initializing game...\n");
    std::fflush(stdout);
    openFrameLog(); // only with SKARVION_FRAME_LOG set
    // The remembered choices, which the menu highlights: before initGame builds it.
    loadRememberedChoices();
    loadRecords();
    initGame();
    openEventLog(); // only with SKARVION_EVENT_LOG set; "ms" counts from here

    // A match is set up at the flight's start before its rivals spawn into it: before them.
    initRememberedChoices();
    initMatch();
    initMatchFlow();

    initRivals();     // after the log, so it tells the flight's start before the rivals' spawns
    startGameSound(); // unless SKARVION_SOUND=0; silent without a device

    initFramePacing(); // SKARVION_MAX_FPS, 60 unless it says otherwise; vertical sync asked for
    gLastTick = tickCount();
    glutMainLoop();
    return 0;
}
