// SPDX-License-Identifier: MIT
// weapons_test.cpp -- the weapon table, firing, and shots that fly, hit and expire
#include "flight/LocalPlayer.h"
#include "flight/Player.h"
#include "flight/PlayerShield.h"
#include "flight/Weapon.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/TestGeometry.h"
#include "tests/support/nearVector.h"

#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Walks the list from its front, so index 0 is the shot fired first. The index must be below the
// size of gProjectiles; tests check the size with ASSERT_EQ before they call this.
Projectile* shot(int index) {
    return *std::next(gProjectiles.begin(), index);
}

// An asteroid that remembers the shots it absorbed.
class Target final : public Object3d {
  public:
    Target(Geometry* shape, const Vector3& where) : Object3d(shape, where) {}
    // Only records the hit. The shot's address is kept for comparing and should not be followed
    // later, because the shot leaves gProjectiles in the same update.
    void onHit(Projectile* by, const Vector3& point) override { hits.push_back({by, point}); }
    struct Hit {
        Projectile* shot;
        Vector3 point;
    };
    std::vector<Hit> hits;
};

// A shot of damage 2 at from, flying at velocity, owned by owner.
Projectile* launch(const Vector3& from, const Vector3& velocity, Player* owner = nullptr) {
    // The new shot is handed to addProjectile, and no test deletes it. The returned pointer is
    // good for reading only while the shot is still in flight. With owner left null, no craft is
    // spared as the shooter.
    auto* s = new Projectile(0, from, 0.1f, owner);
    s->velocity = velocity;
    s->damage = 2;
    addProjectile(s);
    return s;
}

} // namespace

TEST(WeaponTable, FiveTypesFromFastAndWeakToSlowAndStrong) {
    FlightWorld world;
    // The row number is the weapon type. Damage and energy cost are equal in each row. Type 0
    // stands apart as the slowest and strongest; from 1 to 4 the speed falls from 10 to 4 while
    // the damage climbs from 2 to 8.
    struct Row {
        float shotSpeed, shotSize, damage, energyCost;
    } rows[] = {
        {2, 0.2f, 10, 10}, // Plasma
        {10, 0.1f, 2, 2},  // Energy
        {8, 0.1f, 4, 4},   // Blue
        {6, 0.2f, 6, 6},   // Lightning
        {4, 0.2f, 8, 8},   // Cool
    };
    for (int type = 0; type < 5; ++type) {
        Weapon gun(nullptr, Vector3(), Vector3(), type);
        EXPECT_EQ(gun.type, type);
        EXPECT_TRUE(gun.armed());
        EXPECT_FLOAT_EQ(gun.shotSpeed, rows[type].shotSpeed) << type;
        EXPECT_FLOAT_EQ(gun.shotSize, rows[type].shotSize) << type;
        EXPECT_FLOAT_EQ(gun.damage, rows[type].damage) << type;
        EXPECT_FLOAT_EQ(gun.energyCost, rows[type].energyCost) << type;
    }
}

TEST(WeaponTable, UnknownTypeIsStoredAloneAndFiresNothing) {
    FlightWorld world;
    Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
    // Just below the table, just past its last type 4, and far beyond it.
    for (int type : {-1, 5, 1000}) {
        craft.primary = new Weapon(&craft, Vector3(), Vector3(), type);
        EXPECT_EQ(craft.primary->type, type);
        EXPECT_FALSE(craft.primary->armed());
        EXPECT_EQ(craft.primary->energyCost, 0);
        craft.firePrimary();
        // Fires past the craft's own check. An unknown type costs 0, and 100 is more than 0, so
        // the energy rule alone would let it through; the weapon has to refuse by itself.
        craft.primary->fire();
        EXPECT_TRUE(gProjectiles.empty()) << type;
        EXPECT_EQ(craft.energy, 100) << type;
        delete craft.primary;
        // Leaves the craft no pointer to the freed weapon before the next one is made.
        craft.primary = nullptr;
    }
    // Turned to an unknown type later: the old figures stay, but nothing is launched or paid.
    craft.primary = new Weapon(&craft, Vector3(), Vector3(), 0);
    // The damage of 10 stays from type 0, so leftover figures do not show that a weapon can fire;
    // armed() and the type decide.
    craft.primary->setType(7);
    EXPECT_EQ(craft.primary->type, 7);
    EXPECT_FLOAT_EQ(craft.primary->damage, 10);
    craft.firePrimary();
    EXPECT_TRUE(gProjectiles.empty());
    EXPECT_EQ(craft.energy, 100);
}

TEST(WeaponFire, TwoShotsFromTheMountsAlongForward) {
    FlightWorld world;
    // The expected velocity is the unit facing times shotSpeed * (1 + |throttle|), with shotSpeed
    // 10 for type 1. Throttle 10 or -10 gives 10 * 11 = 110. The last row gives 10 * 4 = 40 along
    // -z; a facing of length 2 that was not normalised would give 80.
    struct Case {
        float throttle;
        Vector3 facing;
        Vector3 velocity;
    } cases[] = {
        {0, {1, 0, 0}, {10, 0, 0}},
        {10, {1, 0, 0}, {110, 0, 0}},
        {-10, {1, 0, 0}, {110, 0, 0}}, // full reverse still fires forward, eleven times as fast
        {3, {0, 0, -2}, {0, 0, -40}},
    };
    for (const Case& c : cases) {
        // Drops the last row's shots, which name that row's craft as owner, so that the count and
        // shot(0) belong to this craft.
        clearShots();
        Player craft(nullptr, Vector3(1, 2, 3), c.facing);
        craft.primary =
            new Weapon(&craft, Vector3(0.5f, -0.1f, 0.2f), Vector3(0.5f, -0.1f, -0.2f), 1);
        craft.throttle = c.throttle;
        craft.speed = -7; // the craft's own speed is not added
        craft.firePrimary();
        ASSERT_EQ(gProjectiles.size(), 2u) << c.throttle;
        // The pair costs 2 once, not once for each shot.
        EXPECT_FLOAT_EQ(craft.energy, 98);
        // The craft's position plus the mount: (1, 2, 3) + (0.5, -0.1, 0.2). The row facing -z
        // expects the same points, so mounts are offsets along the world's axes and do not turn
        // with the craft.
        EXPECT_TRUE(nearVector(shot(0)->position, Vector3(1.5f, 1.9f, 3.2f)));
        EXPECT_TRUE(nearVector(shot(1)->position, Vector3(1.5f, 1.9f, 2.8f)));
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(nearVector(shot(i)->velocity, c.velocity)) << c.throttle;
            EXPECT_FLOAT_EQ(shot(i)->damage, 2);
            EXPECT_FLOAT_EQ(shot(i)->halfSize, 0.1f);
            EXPECT_EQ(shot(i)->owner, &craft);
            EXPECT_EQ(shot(i)->lifetime, 100);
        }
    }
}

TEST(WeaponFire, EnergyMustExceedTheCost) {
    FlightWorld world;
    // The test is strictly greater, so a shot can never bring the energy to exactly 0. Type 4 at
    // 8.001 pays 8 and keeps 0.001.
    struct Case {
        int type;
        float energy;
        bool fires;
        float energyAfter;
    } cases[] = {
        {1, 2, false, 2},       // equal to the cost: refused
        {0, 10, false, 10},     //
        {0, 10.5f, true, 0.5f}, // just above: fires, pays 10
        {0, 100, true, 90},     //
        {4, 8.001f, true, 0.001f}, {2, 0, false, 0},
    };
    for (const Case& c : cases) {
        clearShots();
        Player craft(nullptr, Vector3(), Vector3(1, 0, 0));
        // The gun goes on the secondary mount here, so the rule is checked for the other trigger
        // as well.
        craft.secondary = new Weapon(&craft, Vector3(), Vector3(), c.type);
        craft.energy = c.energy;
        craft.fireSecondary();
        EXPECT_EQ(gProjectiles.size(), c.fires ? 2u : 0u) << c.type << " at " << c.energy;
        // Taking 8 from 8.001f leaves a rounding error that is large beside 0.001, hence a fixed
        // margin.
        EXPECT_NEAR(craft.energy, c.energyAfter, 1e-5f) << c.type << " at " << c.energy;
    }
}

TEST(WeaponFire, WithoutTheWeaponNothingHappens) {
    FlightWorld world;
    Player craft(nullptr, Vector3(), Vector3(1, 0, 0)); // the preview craft has no guns
    craft.firePrimary();
    craft.fireSecondary();
    EXPECT_TRUE(gProjectiles.empty());
    EXPECT_EQ(craft.energy, 100);
}

TEST(WeaponCreate, BuildsOnTheHullAndReplacesAnEarlierWeapon) {
    FlightWorld world;
    TestGeometry shape(0.5f); // a shape that is not a ship: its guns sit at the craft's centre
    Player craft(&shape, Vector3(1, 1, 1), Vector3(1, 0, 0));
    craft.createPrimary(0);
    craft.createSecondary(3);
    // The lines below follow both pointers, so the test has to stop here if either is null.
    ASSERT_NE(craft.primary, nullptr);
    ASSERT_NE(craft.secondary, nullptr);
    EXPECT_EQ(craft.primary->owner, &craft);
    EXPECT_EQ(craft.primary->mountA, Vector3());
    EXPECT_EQ(craft.primary->type, 0);
    EXPECT_EQ(craft.secondary->type, 3);
    craft.createPrimary(1); // again: the new gun replaces the old, which is freed
    EXPECT_EQ(craft.primary->type, 1);
    // Fires to show that the new gun is the one in use: damage 2 belongs to type 1, where type 0
    // would give 10. With both mounts at zero the shots start at the craft's centre.
    craft.firePrimary();
    ASSERT_EQ(gProjectiles.size(), 2u);
    EXPECT_FLOAT_EQ(shot(0)->damage, 2);
    EXPECT_EQ(shot(0)->position, Vector3(1, 1, 1));
}

TEST(ProjectileFlight, PassesThroughAnAsteroidsSphereAndHitsIt) {
    FlightWorld world;
    TestGeometry rock(1);
    Target asteroid(&rock, Vector3(5, 0, 0));
    // Both ends of the step lie outside the sphere: (3, 0, 0) and (7, 0, 0).
    Projectile* s = launch(Vector3(3, 0.5f, 0), Vector3(40, 0, 0));
    // The step covers 40 * 0.1 = 4 along x. At x = 5 the shot is 0.5 from the centre, inside the
    // radius of 1, though both ends are about 2.06 away. Testing only the end points would miss
    // the rock.
    updateProjectiles(0.1f);
    ASSERT_EQ(asteroid.hits.size(), 1u);
    EXPECT_EQ(asteroid.hits[0].shot, s);
    EXPECT_TRUE(nearVector(asteroid.hits[0].point, Vector3(5, 0.5f, 0)))
        << "the point of the step nearest the centre";
    EXPECT_TRUE(gProjectiles.empty()) << "the shot vanishes where it hit";
    EXPECT_EQ(asteroid.position, Vector3(5, 0, 0));
}

TEST(ProjectileFlight, ARealAsteroidAbsorbsTheShot) {
    FlightWorld world;
    TestGeometry rock(1);
    // A plain Object3d and not a Target, so its own onHit runs. It must use up the shot and leave
    // the rock where it is.
    Object3d asteroid(&rock, Vector3(0, 0, -4));
    launch(Vector3(0, 0, 0), Vector3(0, 0, -100));
    updateProjectiles(0.1f);
    EXPECT_TRUE(gProjectiles.empty());
    EXPECT_EQ(asteroid.position, Vector3(0, 0, -4));
}

TEST(ProjectileFlight, MissesWhatIsBesideThePath) {
    FlightWorld world;
    TestGeometry rock(1);
    // The path passes 1.01 from the centre of a sphere of radius 1. The shot's own half size of
    // 0.1 is not added to the radius; otherwise 1.01 would be under 1.1 and count as a hit.
    Target asteroid(&rock, Vector3(5, 1.01f, 0));
    Projectile* s = launch(Vector3(3, 0, 0), Vector3(40, 0, 0));
    updateProjectiles(0.1f);
    EXPECT_TRUE(asteroid.hits.empty());
    ASSERT_EQ(gProjectiles.size(), 1u);
    EXPECT_TRUE(nearVector(s->position, Vector3(7, 0, 0)));
    EXPECT_EQ(s->lifetime, 99);
}

TEST(ProjectileFlight, NeverHitsItsOwner) {
    FlightWorld world;
    Player craft(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    craft.primary = new Weapon(&craft, Vector3(0.3f, 0, 0), Vector3(-0.3f, 0, 0), 1);
    craft.throttle = 10;
    // The shots start 0.3 from the centre of a shield sphere of 0.6 and cover 110 * 0.01 = 1.1 a
    // step. The rear one crosses the centre in its first step, so only the owner check keeps it
    // from striking.
    craft.firePrimary(); // both muzzles inside the craft's own shield
    for (int i = 0; i < 3; ++i)
        updateProjectiles(0.01f);
    EXPECT_EQ(craft.shield, 100);
    EXPECT_EQ(gProjectiles.size(), 2u);
}

TEST(ProjectileFlight, HitsAnotherCraftAtThePointNearestItsCentre) {
    FlightWorld world;
    Player shooter(nullptr, Vector3(0, 0, 0), Vector3(1, 0, 0));
    Player victim(nullptr, Vector3(5, 0.3f, 0), Vector3(1, 0, 0));
    victim.shield = 12;
    // A value that stands out, so that hitTime below can be seen to come from the victim's clock.
    victim.clock = 7;
    launch(Vector3(4, 0, 0), Vector3(20, 0, 0), &shooter); // damage 2, through the 0.6 sphere
    updateProjectiles(0.1f);
    EXPECT_FLOAT_EQ(victim.shield, 10);
    // The step's point nearest the centre is (5, 0, 0): the shield lights from below.
    EXPECT_TRUE(nearVector(victim.shieldVolume()->hitVec, Vector3(0, -0.3f, 0)));
    EXPECT_EQ(victim.shieldVolume()->hitTime, 7);
    EXPECT_TRUE(victim.alive);
    EXPECT_TRUE(gProjectiles.empty());
}

TEST(ProjectileFlight, OnlyTheEarlierOfTwoObjectsInTheListIsHit) {
    FlightWorld world;
    TestGeometry rock(0.5f);
    for (bool nearFirst : {true, false}) {
        // Both spheres lie on one step of the shot; the list order, not the distance, decides.
        auto first = std::make_unique<Target>(&rock, Vector3(nearFirst ? 4 : 6, 0, 0));
        auto second = std::make_unique<Target>(&rock, Vector3(nearFirst ? 6 : 4, 0, 0));
        // The step runs from x = 3 to x = 8 and crosses both spheres, at 4 and at 6. In the second
        // pass the object made first is the farther one and is still the one hit. The shot is
        // spent on it, so the other records nothing.
        launch(Vector3(3, 0, 0), Vector3(50, 0, 0));
        updateProjectiles(0.1f);
        EXPECT_EQ(first->hits.size(), 1u) << nearFirst;
        EXPECT_TRUE(second->hits.empty()) << nearFirst;
        EXPECT_TRUE(gProjectiles.empty());
    }
}

TEST(ProjectileFlight, ExpiresAfterAHundredFreeSteps) {
    FlightWorld world;
    launch(Vector3(), Vector3(1, 0, 0));
    launch(Vector3(), Vector3(0, 1, 0));
    // A free step takes 1 from the lifetime of 100, so 99 steps leave 1 and the shot is still
    // listed; the next step removes it. The position check has a wider margin because 99 small
    // additions gather rounding.
    for (int i = 0; i < 99; ++i)
        updateProjectiles(0.01f);
    ASSERT_EQ(gProjectiles.size(), 2u);
    EXPECT_EQ(shot(0)->lifetime, 1);
    EXPECT_TRUE(nearVector(shot(0)->position, Vector3(0.99f, 0, 0), 1e-4f));
    updateProjectiles(0.01f);
    EXPECT_TRUE(gProjectiles.empty());
}

TEST(ProjectileFlight, StepsUnderTheToleranceChangeNothing) {
    FlightWorld world;
    // The tolerance lies somewhere above 0.0004 and not above 0.001. At speed 100 even 0.0004
    // would move the shot by 0.04, so the exact comparison below would notice it.
    struct Case {
        float dt;
        bool moves;
    } cases[] = {{0, false}, {0.0004f, false}, {-0.0004f, false}, {0.001f, true}};
    for (const Case& c : cases) {
        clearShots();
        Projectile* s = launch(Vector3(1, 1, 1), Vector3(100, 0, 0));
        updateProjectiles(c.dt);
        EXPECT_EQ(s->position == Vector3(1, 1, 1), !c.moves) << c.dt;
        // A step that is skipped must not use up lifetime either, or very short frames would make
        // shots expire before they had flown.
        EXPECT_EQ(s->lifetime, c.moves ? 99 : 100) << c.dt;
    }
}

TEST(ProjectileFlight, ShotsStayInFiringOrderAsOthersExpire) {
    FlightWorld world;
    TestGeometry rock(1);
    Object3d asteroid(&rock, Vector3(0, 0, -3));
    Projectile* a = launch(Vector3(), Vector3(1, 0, 0));
    launch(Vector3(), Vector3(0, 0, -100)); // hits the asteroid in the first step
    Projectile* c = launch(Vector3(), Vector3(0, 1, 0));
    // The middle shot is removed during the update itself, so the walk over the list must neither
    // skip the shot after it nor change the order of those that stay.
    updateProjectiles(0.1f);
    ASSERT_EQ(gProjectiles.size(), 2u);
    EXPECT_EQ(shot(0), a);
    EXPECT_EQ(shot(1), c);
}

TEST(ProjectileFlight, ShotTakingALocalCraftsShieldBelowZeroKillsIt) {
    FlightWorld world;
    // A local craft dies only when its shield falls below zero: 3 - 4 = -1 kills, 2 - 2 = 0 does
    // not. For a plain craft the shield goes negative in the same way, but alive stays true.
    struct Case {
        bool local;
        float shield, damage, after;
        bool alive;
    } cases[] = {
        {true, 3, 4, -1, false},
        {true, 2, 2, 0, true},   // exactly 0 is still alive
        {false, 3, 4, -1, true}, // a plain craft is not killed by a shot
    };
    for (const Case& c : cases) {
        std::unique_ptr<Player> craft;
        if (c.local)
            craft = std::make_unique<LocalPlayer>(nullptr, Vector3(), Vector3(1, 0, 0));
        else
            craft = std::make_unique<Player>(nullptr, Vector3(), Vector3(1, 0, 0));
        craft->shield = c.shield;
        // Replaces the damage of 2 that launch sets, before the update in which the shot flies
        // from x = -2 to x = 2 through the craft's centre.
        launch(Vector3(-2, 0, 0), Vector3(40, 0, 0))->damage = c.damage;
        updateProjectiles(0.1f);
        EXPECT_FLOAT_EQ(craft->shield, c.after);
        EXPECT_EQ(craft->alive, c.alive) << c.local << " " << c.shield;
    }
}

TEST(ProjectileFlight, AShotPassesThroughAWreck) {
    FlightWorld world;
    LocalPlayer craft(nullptr, Vector3(), Vector3(1, 0, 0));
    craft.shield = 30;
    // Called after the shield is set, so the 30 expected below also shows that dying does not
    // clear it.
    craft.die();
    launch(Vector3(-2, 0, 0), Vector3(40, 0, 0));
    // The path runs straight through the centre. A hit would take 2 from the shield and remove the
    // shot, and neither may happen once the craft is dead.
    updateProjectiles(0.1f);
    EXPECT_FLOAT_EQ(craft.shield, 30);
    EXPECT_EQ(gProjectiles.size(), 1u) << "the shot flies on";
}
