// SPDX-License-Identifier: MIT
// ShotRewind.h -- the crafts where they were some steps ago, for the shots judged as their
// shooter saw the world: a server's players see the other crafts a little in the past
#pragma once

class Object3d;
class Player;
struct Vector3;

// Handed to a Projectile (its rewind) by whoever keeps the crafts' history: in a game without
// one, no shot has it and every shot meets the world as it is. Both calls are valid only in the
// world step that follows the history's newest record, before any craft is freed.
class ShotRewind {
  public:
    virtual ~ShotRewind() = default;

    // The first craft in flight but owner whose volume, placed where the craft was steps steps
    // before the newest record, the segment from start to end crosses (world units), with the
    // point of the segment nearest its centre then, moved with the craft to where it is now: the
    // hit lands on the craft as it is. A craft not in flight that long ago is not met. Null when
    // none is crossed; point is then left alone.
    virtual Player* firstCrossed(const Player* owner, int steps, const Vector3& start,
                                 const Vector3& end, Vector3& point) const = 0;

    // True when object is one of the crafts firstCrossed judges: a shot with this rewind meets
    // it only there, never where it is now.
    virtual bool judges(const Object3d& object) const = 0;
};
