// SPDX-License-Identifier: MIT
// rivalLife_test.cpp -- a rival's life in a small field: where it starts, its death by shots, the
// burst, its removal and freeing, its replacement, and the player's kills and losses
#include "flight/Burst.h"
#include "flight/LocalPlayer.h"
#include "flight/Rival.h"
#include "flight/Weapon.h"
#include "flight/fairSpawn.h"
#include "scene/BoundingSphere.h"
#include "shell/frameLoop.h"
#include "match/rivals.h"
#include "match/wrecks.h"
#include "tests/support/FlightWorld.h"
#include "tests/support/allocationCount.h"
#include "tests/support/nearVector.h"
#include "tests/support/TestGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Flies rivals through whole world steps and checks what the step leaves behind: who is alive,
// which bursts and wrecks remain, and how kills and losses stand. The fixture builds the field and
// the player's craft and seeds the rivals; a test then calls startRivals, often plants a deadly
// shot beside a craft, and steps the world. The results are read from shared lists and counters
// such as liveRivals, gProjectiles and rivalKills, so TearDown has to empty the shots, rivals and
// wrecks between tests.
constexpr float kStep = 1.0f / 60;

// Compares addresses only and never follows the pointer, so it may be asked about a rival that has
// already been freed.
bool inWorld(const Object3d* object) {
    return std::find(gObjectList.begin(), gObjectList.end(), object) != gObjectList.end();
}

// A field of 27 rocks of radius 6 on a grid 100 apart around the player's craft at the origin,
// with its shield made too strong to die of the rivals' shots unless a test says otherwise.
class RivalWorld : public testing::Test {
  protected:
    // Members are destroyed in reverse order: the craft and the rocks go before the shapes they
    // point to, and the flight world goes last.
    FlightWorld flight;
    TestGeometry rockShape{6};
    TestGeometry craftShape{0.5f};
    std::vector<std::unique_ptr<Object3d>> rocks;
    std::unique_ptr<LocalPlayer> me;

    void SetUp() override {
        // The centre cell is left out because the craft sits there: 3 x 3 x 3 less one gives 26
        // rocks, the nearest 100 away.
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z)
                    if (x || y || z)
                        rocks.push_back(std::make_unique<Object3d>(
                            &rockShape, Vector3(100.0f * x, 100.0f * y, 100.0f * z)));
        me = std::make_unique<LocalPlayer>(&craftShape, Vector3(), Vector3(1, 0, 0));
        me->shield = 1e9f;
        gLocalPlayer = me.get();
        gSelectedTeam = 2;
        initRivals();
        seedRivals(20261221); // the same rivals every run, whatever the tick
    }
    void TearDown() override {
        // Shots go first, since each may still name a rival as its owner; the rivals and wrecks
        // are cleared once nothing points to them.
        clearShots();
        clearRivals();
        freeAllWrecks();
        gSelectedTeam = 0;
    }

    // Steps while the summed time is short of seconds, so a part step counts as a whole one: 0.02
    // s takes two steps. The sum is a rounded float, so tests should keep clear of exact limits.
    static void stepFor(float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            updateWorld(kStep);
    }
    // The shot starts 0.9 short of the target's centre and covers 100 / 60, about 1.67, in one
    // step, so a single updateWorld carries it through the craft. A null owner makes it nobody's
    // shot.
    static Projectile* shootAt(const Player& target, Player* owner, float damage) {
        auto* s = new Projectile(0, target.position - Vector3(0.9f, 0, 0), 0.1f, owner);
        s->velocity = {100, 0, 0};
        s->damage = damage;
        addProjectile(s);
        return s;
    }
};

} // namespace

TEST_F(RivalWorld, RivalsStartClearOfRocksAwayFromThePlayerOnTheOtherTeams) {
    startRivals(8);
    ASSERT_EQ(liveRivals().size(), 8u);
    const int teams[] = {0, 1, 3}; // the player flies green (2): the others in turn
    for (size_t n = 0; n < liveRivals().size(); ++n) {
        const Rival& rival = *liveRivals()[n];
        SCOPED_TRACE(n);
        EXPECT_TRUE(rival.alive);
        EXPECT_TRUE(inWorld(&rival));
        EXPECT_GE(length(rival.position - me->position), kRivalMinSpawnDistance);
        for (const auto& rock : rocks)
            EXPECT_GT(length(rival.position - rock->position), 6 + 0.6f);
        // The teams repeat every three rivals: the eight here fly 0, 1, 3, 0, 1, 3, 0, 1.
        const TeamColour& tint = gTeamColours[teams[n % 3]];
        EXPECT_EQ(rival.colour.r, tint.r);
        EXPECT_EQ(rival.colour.g, tint.g);
        EXPECT_EQ(rival.colour.b, tint.b);
        ASSERT_TRUE(rival.primary && rival.secondary);
        EXPECT_TRUE(rival.primary->armed() && rival.secondary->armed());
        // Asks twice to single out this rival's part: it fails only if the player's spot is fair
        // with no rivals and unfair with this one alone.
        EXPECT_FALSE(fairSpawnSpot(me->position, {}) &&
                     !fairSpawnSpot(me->position, {{rival.position, rival.forward}}))
            << "a new rival does not start with the player's craft in its sights";
        EXPECT_EQ(rival.skill, gSelectedSkill);
    }
    EXPECT_TRUE(rivalsInPlay());
}

// After Enter the player's new craft is moved out of every rival's reach and sights.
TEST_F(RivalWorld, ANewCraftOfThePlayersStartsAwayFromEveryRival) {
    startRivals(8);
    // The sights are copied once; they stay true because the world is not stepped in this test.
    std::vector<RivalSight> sights;
    for (const Rival* rival : liveRivals())
        sights.push_back({rival->position, rival->forward});
    TestGeometry shape(0.5f);
    LocalPlayer newcomer(&shape, liveRivals()[0]->position + Vector3(3, 0, 0), {1, 0, 0});
    // The start, 3 units from a rival, must be unfair, or the move below would prove nothing.
    ASSERT_FALSE(fairSpawnSpot(newcomer.position, sights));
    placeAwayFromRivals(newcomer);
    EXPECT_TRUE(fairSpawnSpot(newcomer.position, sights)) << newcomer.position;
    for (const auto& rock : rocks)
        EXPECT_GT(length(newcomer.position - rock->position), 6 + 0.6f);
    const Vector3 fair = newcomer.position;
    placeAwayFromRivals(newcomer);
    EXPECT_EQ(newcomer.position, fair) << "a fair spot is kept";
}

// Rivals fight each other too: with no craft of the player's to target, they find one another.
TEST_F(RivalWorld, RivalsOfOtherTeamsTargetEachOther) {
    me->alive = false; // out of the fight
    gObjectList.remove(me.get());
    // Four rivals on three teams: the first and the fourth share one, so a target picked without
    // regard to team could show up below.
    startRivals(4);
    stepFor(0.2f);
    int targeting = 0;
    for (const Rival* rival : liveRivals()) {
        if (!rival->target)
            continue;
        ++targeting;
        EXPECT_NE(rival->target, me.get());
        EXPECT_NE(rival->target->team, rival->team);
    }
    EXPECT_EQ(targeting, 4);
}

TEST_F(RivalWorld, TheRivalsNeverDrawFromTheGamesGenerator) {
    // The same seed gives the same first number. One rand call while the rivals start or fly would
    // use that number up, and the last draw would differ.
    std::srand(7);
    const int expected = std::rand();
    std::srand(7);
    startRivals(4);
    stepFor(2);
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(RivalWorld, NoRivalsChosenChangesNothing) {
    startRivals(0);
    // Counted after startRivals(0), so the second of steps is what must leave the list alone.
    const size_t objects = gObjectList.size();
    stepFor(1);
    EXPECT_FALSE(rivalsInPlay());
    EXPECT_TRUE(liveRivals().empty());
    EXPECT_EQ(gObjectList.size(), objects);
}

// Times run from the death: at about 0.5 s the burst is fading, at 1.1 s it is gone, at 4.6 s
// there is still one rival, and at 5.1 s there are two.
TEST_F(RivalWorld, AShotRivalBurstsLeavesIsFreedAndIsReplacedFiveSecondsLater) {
    startRivals(2);
    Rival* doomed = liveRivals()[0];
    // Copied before the step, because doomed is freed in it and only its address may be used
    // afterwards.
    const Vector3 where = doomed->position;
    shootAt(*doomed, me.get(), 1000);
    updateWorld(kStep);

    EXPECT_EQ(liveRivals().size(), 1u);
    EXPECT_FALSE(inWorld(doomed)) << "out of the world at once";
    EXPECT_EQ(wreckCount(), 0) << "no shot of its own in flight: freed in the same step";
    EXPECT_EQ(rivalKills(), 1);
    EXPECT_EQ(rivalLosses(), 0);
    ASSERT_EQ(liveBursts().size(), 1u);
    const Burst* burst = liveBursts()[0];
    EXPECT_EQ(burst->position, where);
    EXPECT_TRUE(inWorld(burst));
    EXPECT_EQ(burst->volume, nullptr) << "nothing hits a burst";

    stepFor(0.5f);
    ASSERT_EQ(liveBursts().size(), 1u);
    EXPECT_GT(liveBursts()[0]->spread(), 1);
    EXPECT_LT(liveBursts()[0]->opacity(), 0.6f) << "it spreads and fades";
    stepFor(0.6f);
    EXPECT_TRUE(liveBursts().empty()) << "gone after a second";

    stepFor(3.5f);
    EXPECT_EQ(liveRivals().size(), 1u) << "not replaced before five seconds";
    stepFor(0.5f);
    ASSERT_EQ(liveRivals().size(), 2u) << "replaced";
    EXPECT_GE(length(liveRivals()[1]->position - me->position), kRivalMinSpawnDistance);
}

TEST_F(RivalWorld, ADeadRivalsShotsKeepItUntilTheLastIsSpent) {
    startRivals(1);
    Rival* rival = liveRivals()[0];
    rival->createPrimary(1);
    rival->firePrimary(); // two shots flying away from everything
    const size_t itsShots = gProjectiles.size();
    // Exactly the rival's own two shots are in flight before the deadly one is added.
    ASSERT_EQ(itsShots, 2u);
    shootAt(*rival, nullptr, 1000);
    updateWorld(kStep);
    EXPECT_FALSE(inWorld(rival));
    EXPECT_EQ(wreckCount(), 1) << "its shots still name it";
    // The deadly shot has no owner, so this also shows that it was spent on the hit and only the
    // rival's two are left.
    for (Projectile* shot : gProjectiles)
        EXPECT_EQ(shot->owner, rival);
    EXPECT_EQ(rivalKills(), 0) << "not the player's shot";
    // The limit of 101 steps, about 1.7 s, ends the loop even if the wreck is never freed; the
    // check below then fails.
    for (int step = 0; step < 101 && wreckCount() > 0; ++step)
        updateWorld(kStep);
    EXPECT_EQ(wreckCount(), 0) << "freed with its last shot";
}

TEST_F(RivalWorld, TheCraftsLossesAndKillsAreCounted) {
    startRivals(2);
    Rival* shooter = liveRivals()[1];
    // Replaces the fixture's huge shield, so that 50 damage kills.
    me->shield = 10;
    shootAt(*me, shooter, 50);
    updateWorld(kStep);
    EXPECT_FALSE(me->alive);
    EXPECT_EQ(rivalLosses(), 1);
    EXPECT_EQ(rivalKills(), 0);
    shootAt(*shooter, me.get(), 1000); // a dead craft's shot still counts for it
    updateWorld(kStep);
    EXPECT_EQ(rivalKills(), 1);
}

TEST_F(RivalWorld, ARivalsStepAllocatesNothing) {
    startRivals(8);
    // A short run first, so that allocations made only in the first steps are not counted.
    stepFor(0.1f);
    long allocations = 0;
    for (int step = 0; step < 60; ++step) {
        for (Rival* rival : liveRivals())
            rival->energy = 0; // no firing: the shots are the design's own allocations
        // Counting starts after the energy is cleared and covers updateRivals alone, not the rest
        // of the world step.
        CountAllocations counting;
        updateRivals(kStep);
        allocations += countedAllocations();
    }
    EXPECT_EQ(allocations, 0);
    // Checks the counter itself: one that always read 0 would pass the test above without proving
    // anything.
    CountAllocations counting;
    int* volatile kept = new int(1); // volatile: the compiler may not leave the allocation out
    delete kept;
    EXPECT_EQ(countedAllocations(), 1) << "the count sees an allocation";
}
