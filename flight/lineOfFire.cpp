// SPDX-License-Identifier: MIT
// lineOfFire.cpp -- an ally on the path of the shots
#include "flight/lineOfFire.h"

#include "flight/Player.h"
#include "flight/hostility.h"

namespace {
constexpr float kShieldRadius = 0.6f; // every craft's shield
} // namespace

bool allyInLineOfFire(const Player& shooter, const Vector3& direction, float reach,
                      const std::vector<const Player*>& crafts) {
    const float clear = kShieldRadius + kLineOfFireMargin;
    for (const Player* other : crafts) {
        if (!other || other == &shooter || !other->alive || mayTarget(shooter, *other))
            continue;
        const Vector3 offset = other->position - shooter.position;
        const float along = dot(offset, direction);
        if (along < -clear || along > reach + clear)
            continue; // behind the muzzles or beyond the shots' reach
        const float t = along < 0 ? 0 : along > reach ? reach : along;
        if (length(offset - direction * t) <= clear)
            return true;
    }
    return false;
}
