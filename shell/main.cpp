// main.cpp -- program entry: the window, the fixed GL state, the callbacks, the main loop
#include "platform/clock.h"
#include "platform/displayFaults.h"
#include "platform/gl.h"
#include "shell/frameLog.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "shell/worldSetup.h"

#include <cstdio>

int main(int argc, char** argv) {
    watchDisplayFaults(); // a window closed from outside ends the game with one line, status 1
    glutInit(&argc, argv);
    openGameWindow("Skarvion");

    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouse);

    std::printf("Initializing game...\n");
    std::fflush(stdout);
    openFrameLog(); // only with SKARVION_FRAME_LOG set
    initGame();

    gLastTick = tickCount();
    glutMainLoop();
    return 0;
}
