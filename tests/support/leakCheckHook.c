// SPDX-License-Identifier: MIT
// leakCheckHook.c -- preloaded into a sanitizer build of the game by scripts/leakcheck: runs the
// leak check when the game exits, but before the globals' destructors, so that what the game keeps
// for the whole run (the world list, the menu items, the shots in flight) still counts as held.
// LeakSanitizer's own check at exit comes after those destructors and would report it all.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

int __lsan_do_recoverable_leak_check(void);

static void checkLeaks(void) {
    if (__lsan_do_recoverable_leak_check() != 0)
        fprintf(stderr, "leak check hook: leaks found\n");
    else
        fprintf(stderr, "leak check hook: no leaks\n");
}

// With LEAKCHECK_PLANT set, every key the game's keyboard handler gets first costs 4096 bytes that
// are lost at once: a leak made inside glutMainLoop, where all the game's handlers run, which the
// leak check must report whatever lsan.supp suppresses.
typedef void (*KeyboardHandler)(unsigned char key, int x, int y);
static KeyboardHandler gameKeyboard;
static void* volatile plantedLeak;

static void leakingKeyboard(unsigned char key, int x, int y) {
    plantedLeak = malloc(4096);
    plantedLeak = NULL;
    gameKeyboard(key, x, y);
}

void glutKeyboardFunc(KeyboardHandler handler) {
    void (*setHandler)(KeyboardHandler) =
        (void (*)(KeyboardHandler))dlsym(RTLD_NEXT, "glutKeyboardFunc");
    if (!setHandler) {
        fprintf(stderr, "leak check hook: no glutKeyboardFunc\n");
        exit(2);
    }
    gameKeyboard = handler;
    setHandler(getenv("LEAKCHECK_PLANT") && handler ? leakingKeyboard : handler);
}

// The game's globals are all constructed by the time the main loop starts; exit handlers run in
// the reverse order of their registration, so one registered here runs before their destructors.
void glutMainLoop(void) {
    atexit(checkLeaks);
    void (*mainLoop)(void) = (void (*)(void))dlsym(RTLD_NEXT, "glutMainLoop");
    if (!mainLoop) {
        fprintf(stderr, "leak check hook: no glutMainLoop to run\n");
        exit(2);
    }
    mainLoop();
}
