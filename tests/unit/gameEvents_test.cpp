// SPDX-License-Identifier: MIT
// gameEvents_test.cpp -- what the game's own code tells its listeners, in which order, naming
// which crafts: shots that hit and kill, bounces off rocks that kill
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "events/gameEvents.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TestGeometry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Flies small scenes in a FlightWorld and compares the calls a recording listener received with
// the list expected, in order. Each test builds the world, then the crafts, then the Recorder, so
// the Recorder registers last and, being destroyed first, unregisters while the crafts it noted
// still exist. Shots go through the projectile list and hit during updateProjectiles; bounces come
// from the craft's own update. Crafts and obstacles are told apart by address, so an expected
// entry must point at the very objects of its test.
struct Told {
    std::string event;
    const void* craft; // the craft (shot hit: the target; fire: the firing craft)
    const void* other; // shot hit: the shot's owner; death: the killer; bounce: obstacle
    float shield;      // the craft's shield when told
    // The shield takes no part in equality, so the expected entries can put 0 there; a test that
    // cares about it reads the field itself.
    bool operator==(const Told& o) const {
        return event == o.event && craft == o.craft && other == o.other;
    }
};

// gtest uses this to print the two lists when they differ, so a failure shows event names and
// addresses.
std::ostream& operator<<(std::ostream& out, const Told& t) {
    return out << t.event << "(" << t.craft << ", " << t.other << ")";
}

class Recorder final : public GameListener {
  public:
    Recorder() { addGameListener(this); }
    ~Recorder() override { removeGameListener(this); }
    std::vector<Told> told;

    void onFire(const Player& craft, const Weapon&) override {
        told.push_back({"fire", &craft, nullptr, craft.shield});
    }
    void onShotHit(const Projectile& shot, const Object3d& target, const Vector3&) override {
        // A shot can hit an object that is no craft; the cast then gives null and the shield is
        // recorded as 0.
        const auto* craft = dynamic_cast<const Player*>(&target);
        told.push_back({"hit", &target, shot.owner, craft ? craft->shield : 0});
    }
    void onBounce(const Player& craft, const Object3d& obstacle) override {
        told.push_back({"bounce", &craft, &obstacle, craft.shield});
    }
    void onDeath(const Player& craft, const Player* killer) override {
        told.push_back({"death", &craft, killer, craft.shield});
    }
};

// The shot is made with new and handed to the projectile list; the tests never delete it.
Projectile* launch(const Vector3& from, const Vector3& velocity, Player* owner, float damage) {
    auto* s = new Projectile(0, from, 0.1f, owner);
    s->velocity = velocity;
    s->damage = damage;
    addProjectile(s);
    return s;
}

} // namespace

TEST(GameEvents, AShotThatKillsTellsTheHitThenTheDeathByItsOwner) {
    struct Case {
        const char* name;
        float damage;
        bool dies;
    } cases[] = {{"a graze", 20, false}, {"a killing shot", 150, true}};
    for (const Case& c : cases) {
        FlightWorld world;
        TestGeometry shape(0.5f);
        LocalPlayer shooter(&shape, {-20, 0, 0}, {1, 0, 0});
        LocalPlayer target(&shape, {0, 0, 0}, {1, 0, 0});
        Recorder recorder;
        launch({-2, 0, 0}, {100, 0, 0}, &shooter, c.damage);
        // At 100 units a second, 0.1 s carries the shot from x = -2 to x = 8, right across the
        // target at 0, so one update must find the hit.
        updateProjectiles(0.1f);
        std::vector<Told> expected = {{"hit", &target, &shooter, 0}};
        if (c.dies)
            expected.push_back({"death", &target, &shooter, 0});
        EXPECT_EQ(recorder.told, expected) << c.name;
        ASSERT_FALSE(recorder.told.empty());
        // The graze leaves 100 - 20 = 80 and the killing shot 100 - 150 = -50: the listener sees
        // the shield as it fell, not clamped to 0.
        EXPECT_FLOAT_EQ(recorder.told[0].shield, 100 - c.damage) << "told after the damage";
        EXPECT_EQ(target.alive, !c.dies);

        // The same shot again: the grazed craft is still alive and is hit a second time, while the
        // dead one must tell nothing.
        recorder.told.clear();
        launch({-2, 0, 0}, {100, 0, 0}, &shooter, c.damage);
        updateProjectiles(0.1f);
        if (c.dies) {
            EXPECT_TRUE(recorder.told.empty()) << "a wreck takes no hit and dies once";
        } else {
            ASSERT_EQ(recorder.told.size(), 1u) << c.name;
            EXPECT_EQ(recorder.told[0].event, "hit");
        }
    }
}

TEST(GameEvents, ABounceOffARockTellsTheBounceAndBelowZeroTheDeathByNoOne) {
    struct Case {
        const char* name;
        float shield;
        bool dies;
    } cases[] = {{"a full shield", 100, false}, {"a last bit of shield", 3, true}};
    for (const Case& c : cases) {
        FlightWorld world;
        TestGeometry rockShape(2);
        Object3d rock(&rockShape, {2, 0, 0});
        TestGeometry shape(0.5f);
        LocalPlayer craft(&shape, {0, 0, 0}, {1, 0, 0});
        craft.shield = c.shield;
        // Without regeneration the update cannot give back any shield, so the starting value of 3
        // is all the craft has against the bounce.
        craft.shieldRegen = 0;
        Recorder recorder;
        craft.update(0.01f);
        std::vector<Told> expected = {{"bounce", &craft, &rock, 0}};
        if (c.dies)
            expected.push_back({"death", &craft, nullptr, 0});
        EXPECT_EQ(recorder.told, expected) << c.name;
        EXPECT_EQ(craft.alive, !c.dies) << c.name;
    }
}

TEST(GameEvents, FiringTellsOnlyWhatWasPaidFor) {
    FlightWorld world;
    TestGeometry shape(0.5f);
    LocalPlayer craft(&shape, {0, 0, 0}, {1, 0, 0});
    craft.createPrimary(0); // Plasma: 10 a firing
    Recorder recorder;
    craft.energy = 10.5f;
    craft.firePrimary();
    craft.firePrimary(); // 0.5 left: nothing
    // Comparing whole lists also checks the length, so an event from the second, unpaid call would
    // fail here.
    EXPECT_EQ(recorder.told, (std::vector<Told>{{"fire", &craft, nullptr, 0}}));
}
