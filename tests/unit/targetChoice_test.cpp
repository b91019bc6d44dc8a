// SPDX-License-Identifier: MIT
// targetChoice_test.cpp -- whom a rival fights, and where the player's new craft may appear
#include "flight/TargetChoice.h"
#include "flight/fairSpawn.h"
#include "shell/difficulty.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
const int a = 0, b = 0, c = 0; // their addresses name the candidates
TargetCandidate at(const int& id, const Vector3& p, int attackers = 0, bool threat = false,
                   float alone = 0) {
    TargetCandidate t;
    t.id = &id;
    t.position = p;
    t.attackers = attackers;
    t.threatensMe = threat;
    t.aloneSeconds = alone;
    return t;
}
// A foe no craft has had as its target for that long: the player's new craft as its grace ends.
TargetCandidate alone(const int& id, const Vector3& p, float seconds = kTargetAloneSeconds) {
    return at(id, p, 0, false, seconds);
}
} // namespace

TEST(TargetChoice, NearestUnlessCrowdedOrShootingAtMe) {
    struct Case {
        const char* name;
        std::vector<TargetCandidate> candidates;
        int pick;
    } cases[] = {
        {"none", {}, -1},
        {"the nearest", {at(a, {30, 0, 0}), at(b, {20, 0, 0}), at(c, {0, 40, 0})}, 1},
        {"the nearer one has three on it already", {at(a, {30, 0, 0}), at(b, {20, 0, 0}, 3)}, 0},
        {"the farther one is shooting at me", {at(a, {30, 0, 0}, 0, true), at(b, {20, 0, 0})}, 0},
        {"shooting at me but much farther", {at(a, {80, 0, 0}, 0, true), at(b, {20, 0, 0})}, 1},
    };
    for (const Case& k : cases) {
        TargetMemory memory;
        EXPECT_EQ(chooseTarget({}, k.candidates, memory, 0.016f), k.pick) << k.name;
        EXPECT_EQ(memory.id, k.pick < 0 ? nullptr : k.candidates[size_t(k.pick)].id) << k.name;
    }
}

// A target is held for kTargetHoldSeconds whatever comes nearer, then given up only for one
// clearly better; a target that leaves the candidates is replaced at once.
TEST(TargetChoice, HoldsItsTargetAndSwitchesOnlyForAClearlyBetterOne) {
    TargetMemory memory;
    std::vector<TargetCandidate> list = {at(a, {20, 0, 0}), at(b, {40, 0, 0})};
    constexpr float kStep = 0.05f;
    EXPECT_EQ(chooseTarget({}, list, memory, kStep), 0);
    list[1].position = {16, 0, 0}; // b comes nearer, but not by the margin
    float t = 0;
    for (; t < kTargetHoldSeconds + 2; t += kStep)
        EXPECT_EQ(chooseTarget({}, list, memory, kStep), 0) << t << ": not worth a switch";
    list[1].position = {5, 0, 0}; // now four times as near
    for (t = 0; t < 0.2f + kTargetReviewSeconds && memory.id == &a; t += kStep)
        chooseTarget({}, list, memory, kStep);
    EXPECT_EQ(memory.id, &b) << "switched at the next review";
    EXPECT_FLOAT_EQ(memory.heldSeconds, 0);
    list.erase(list.begin() + 1); // b died
    EXPECT_EQ(chooseTarget({}, list, memory, kStep), 0) << "a gone target is replaced at once";
}

// Every craft for itself: a foe left alone is sought out by a chooser free to switch, however far
// and whoever is nearer; one that someone fights already, or alone only a moment, is weighed as
// any other.
TEST(TargetChoice, AFoeLeftAloneIsSoughtOut) {
    struct Case {
        const char* name;
        std::vector<TargetCandidate> candidates;
        int held; // the index held for longer than the hold, or -1 for none
        int pick;
    } cases[] = {
        {"alone, far beyond a near one", {at(a, {10, 0, 0}, 1), alone(b, {150, 0, 0})}, -1, 1},
        {"alone, though the chooser fights another",
         {at(a, {10, 0, 0}, 1), alone(b, {150, 0, 0})},
         0,
         1},
        {"alone a moment only", {at(a, {10, 0, 0}, 1), alone(b, {150, 0, 0}, 1)}, 0, 0},
        {"alone, but another chooser took it this step",
         {at(a, {10, 0, 0}), at(b, {150, 0, 0}, 1, false, 5)},
         0,
         0},
        {"the nearer of two alone", {alone(a, {0, 0, 120}), alone(b, {90, 0, 0})}, -1, 1},
    };
    for (const Case& k : cases) {
        TargetMemory memory;
        if (k.held >= 0) {
            memory.id = k.candidates[size_t(k.held)].id;
            memory.heldSeconds = kTargetHoldSeconds + 1;
        }
        EXPECT_EQ(chooseTarget({}, k.candidates, memory, 0.016f), k.pick) << k.name;
    }
}

// A foe sought out is kept on the way, whatever comes nearer and however long it takes, until it
// is within reach: from then on it is weighed as any other.
TEST(TargetChoice, ASoughtFoeIsKeptUntilWithinReach) {
    constexpr float kStep = 0.05f;
    TargetMemory memory;
    std::vector<TargetCandidate> list = {at(a, {10, 0, 0}, 1), alone(b, {150, 0, 0})};
    ASSERT_EQ(chooseTarget({}, list, memory, kStep), 1);
    EXPECT_TRUE(memory.seeking);
    list[1] = at(b, {100, 0, 0}); // no longer alone: the chooser has it
    list[0].position = {5, 0, 0}; // and another comes twenty times as near
    for (float t = 0; t < 3 * kTargetHoldSeconds; t += kStep)
        ASSERT_EQ(chooseTarget({}, list, memory, kStep), 1) << t << " s on the way";
    list[1].position = {kTargetSeekReach - 1, 0, 0}; // reached
    int pick = 1;
    for (float t = 0; t < 2 * kTargetReviewSeconds && pick == 1; t += kStep)
        pick = chooseTarget({}, list, memory, kStep);
    EXPECT_EQ(pick, 0) << "within reach, the far nearer one wins at the next review";
    EXPECT_FALSE(memory.seeking);

    list = {at(a, {10, 0, 0}), alone(b, {150, 0, 0})};
    memory = TargetMemory();
    ASSERT_EQ(chooseTarget({}, list, memory, kStep), 1);
    list.erase(list.begin() + 1); // the sought one died on the way
    EXPECT_EQ(chooseTarget({}, list, memory, kStep), 0);
    EXPECT_FALSE(memory.seeking);
}

TEST(FairSpawn, FarFromEveryRivalAndOutOfTheirSights) {
    struct Case {
        const char* name;
        std::vector<RivalSight> rivals;
        bool fair;
    } cases[] = {
        {"no rivals", {}, true},
        {"one 70 units off, facing away", {{{70, 0, 0}, {1, 0, 0}}}, true},
        {"one 59 units off, facing away", {{{59, 0, 0}, {1, 0, 0}}}, false},
        {"one 100 units off, facing the spot", {{{100, 0, 0}, {-1, 0, 0}}}, false},
        {"one 100 units off, the spot 30 degrees off its nose",
         {{{100, 0, 0}, {-0.866f, 0.5f, 0}}},
         true},
        {"one fair, one not", {{{70, 0, 0}, {1, 0, 0}}, {{0, 30, 0}, {0, 1, 0}}}, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(fairSpawnSpot({}, k.rivals), k.fair) << k.name;
}

TEST(Difficulty, TheVariablesTextGivesTheSkillOrNormalWithALine) {
    struct Case {
        const char* text;
        Skill skill;
        bool line;
    } cases[] = {{nullptr, Skill::Normal, false},  {"", Skill::Normal, false},
                 {"easy", Skill::Easy, false},     {"hard", Skill::Hard, false},
                 {"normal", Skill::Normal, false}, {"brutal", Skill::Normal, true}};
    for (const Case& k : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(requestedSkill(k.text), k.skill);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!err.empty(), k.line) << err;
        if (k.line) {
            EXPECT_NE(err.find("SKARVION_DIFFICULTY=brutal"), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
        }
    }
}
