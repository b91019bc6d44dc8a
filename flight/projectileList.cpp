// SPDX-License-Identifier: MIT
// projectileList.cpp -- the shot list's step and draw
#include "flight/projectileList.h"

#include "flight/Projectile.h"

// Shots enter at the back through addProjectile, and each is deleted either in updateProjectiles
// once its lifetime runs out or in clearProjectiles.
std::list<Projectile*> gProjectiles;

void addProjectile(Projectile* shot) {
    gProjectiles.push_back(shot);
}

void updateProjectiles(float dt) {
    if (nearlyEqual(dt, 0))
        return;
    for (auto it = gProjectiles.begin(); it != gProjectiles.end();) {
        Projectile* shot = *it;
        shot->update(dt);
        // Checked after the update, so a shot that expires in this step is not drawn again.
        if (shot->lifetime <= 0) {
            it = gProjectiles.erase(it);
            delete shot;
        } else {
            ++it;
        }
    }
}

void clearProjectiles() {
    for (Projectile* shot : gProjectiles)
        delete shot;
    gProjectiles.clear();
}

void drawProjectiles() {
    for (Projectile* shot : gProjectiles)
        shot->draw();
}
