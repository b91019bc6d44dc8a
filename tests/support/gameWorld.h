// SPDX-License-Identifier: MIT
// gameWorld.h -- takes down the world initGame built, so the next test builds it afresh (the
// game itself never does this)
#pragma once

#include "assets/craftCatalogue.h"
#include "menu/preflightMenu.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"
#include "shell/globals.h"
#include "view/respawnPrompt.h"
#include "view/GLFont.h"
#include "assets/textureCache.h"
#include "platform/gl.h"
#include "shell/glSetup.h"
#include "shell/warmUpQueue.h"
#include "shell/worldSetup.h"
#include "tests/support/menuItems.h"
#include "tests/support/paths.h"
#include "view/Camera.h"

#include <cstdlib>
#include <set>
#include <unistd.h>

// Makes the generated working folder the working directory, as the game runs; false when the
// build has not generated it. Message boxes then only write their line (no DISPLAY to wait on).
inline bool enterGameFolder() {
    unsetenv("DISPLAY");
    return chdir(gamePath("").c_str()) == 0 && access("Data/craft_info.dat", R_OK) == 0;
}

// The game's window size, projection and fixed state on the current context, then its world on a
// fixed seed. The texture cache is emptied first: its names belong to an earlier test's context.
inline void buildGameWorld(int width, int height, const char* seed) {
    gScreenWidth = width;
    gScreenHeight = height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, double(width) / height, gNearPlane, gFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setFixedGlState();
    gTextureCache.clear();
    forgetWaitingTextures();
    setenv("SKARVION_SEED", seed, 1);
    initGame();
    unsetenv("SKARVION_SEED");
}

inline void takeDownGameWorld() {
    // The asteroids' group models are held by the asteroids alone: freed with them, so that the
    // leak check of the sanitizer build sees nothing lost.
    std::set<Geometry*> rockModels;
    for (Object3d* object : gObjectList)
        if (object != gLocalPlayer)
            rockModels.insert(object->geometry);
    while (!gObjectList.empty())
        delete gObjectList.front();
    for (Geometry* model : rockModels)
        delete model;
    gLocalPlayer = nullptr;
    delete gCamera;
    gCamera = nullptr;
    destroyMenuItems();
    clearWarmUpJobs(); // its jobs and waiting textures are this world's
    forgetWaitingTextures();
    delete gPromptFont; // its lists are this context's: the next world makes its own
    gPromptFont = nullptr;
    freeScaledMenuFonts(); // the same
    gCraftCount = 0;
    gInMenu = true;
    gSelectedTeam = gSelectedShip = gSelectedPrimary = gSelectedSecondary = 0;
}
