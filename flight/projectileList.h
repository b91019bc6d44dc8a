// SPDX-License-Identifier: MIT
// projectileList.h -- every shot in flight: launched by the weapons, stepped and drawn each frame
#pragma once

#include <list>

class Projectile;

// The shots in flight, oldest first. Owns them: a shot is freed when the list drops it.
extern std::list<Projectile*> gProjectiles;

void addProjectile(Projectile* shot); // appends; the list takes ownership

// Steps every shot by seconds and frees the spent ones. A step under the game's tolerance
// (0.0005 s) neither moves nor ages any shot.
void updateProjectiles(float seconds);

// Frees every shot in flight at once: the world starts again without any.
void clearProjectiles();

// Draws every shot in firing order, facing the camera's eye; meant for the transparent pass.
void drawProjectiles();
