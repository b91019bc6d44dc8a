// main.cpp -- program entry: the window, the fixed GL state, the callbacks, the main loop
#include "platform/clock.h"
#include "platform/gl.h"
#include "platform/screen.h"
#include "shell/frameLog.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "shell/worldSetup.h"

#include <cstdio>

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    // Placed on the display with its size first: with no window manager, full screen alone
    // leaves the window one pixel off, and cursor and window coordinates would disagree.
    const ScreenPoint origin = displayOrigin();
    glutInitWindowPosition(origin.x, origin.y);
    glutInitWindowSize(gScreenWidth, gScreenHeight);
    glutCreateWindow("Skarvion");
    glutFullScreen();
    onReshape(gScreenWidth, gScreenHeight);
    setFixedGlState();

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
