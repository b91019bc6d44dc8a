// SPDX-License-Identifier: MIT
// gameWorld.h -- takes down the world initGame built, so the next test builds it afresh (the
// game itself never does this)
#pragma once

#include "assets/craftCatalogue.h"
#include "scene/Geometry.h"
#include "scene/Object3d.h"
#include "shell/globals.h"
#include "tests/support/menuItems.h"
#include "view/Camera.h"

#include <set>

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
    gCraftCount = 0;
    gInMenu = true;
    gSelectedTeam = gSelectedShip = gSelectedPrimary = gSelectedSecondary = 0;
}
