// SPDX-License-Identifier: MIT
// globals.h -- the game's shared state: plain process-wide globals, touched only from the GLUT
// thread. Globals that belong to one subsystem live with it: gObjectList (scene/Object3d.h),
// gFrustum (view/Frustum.h), gProjectiles (flight), gTextureCache (assets), the shader context
// (platform), the sky box and HUD resources (view).
#pragma once

#include "menu/menuGlobals.h"   // the menu's items and font
#include "scene/worldGlobals.h" // the rules': gLocalPlayer, gCraftModels, the choices, the tables
#include "view/viewGlobals.h"   // the window's size, the camera, the frame's times
