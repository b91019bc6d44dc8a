// SPDX-License-Identifier: MIT
// frameRate_test.cpp -- a client whose frames run at 20 a second and one at 60 fly the same: the
// same control script (keys at their moments, the mouse look held over each frame) gives the
// same path on the server, step for step.
#include "tests/online/OnlineClient.h"

#include "flight/LocalPlayer.h"
#include "online/onlineGame.h"
#include "online/onlineTesting.h"
#include "scene/worldGlobals.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr uint32_t kScriptSteps = 4 * 60; // four seconds

// The mouse look's offset the player holds, as the turn of a step (radians), by second.
struct Look {
    float horizontal, vertical;
};
const Look kLooks[] = {{0.01f, 0}, {0, -0.008f}, {-0.006f, 0.004f}, {0, 0}};

Look lookAt(uint32_t tick) {
    return kLooks[std::min<uint32_t>(tick / 60, 3)];
}

// The keys the player presses at a step (steps a multiple of 3: a frame starts there at either
// rate, so both clients take the key before the same step).
void pressKeysAt(uint32_t tick) {
    if (tick == 0)
        for (int n = 0; n < 10; ++n)
            gLocalPlayer->onKey('W');
    if (tick == 90)
        gLocalPlayer->onKey('E'); // a roll
    if (tick == 150 || tick == 153 || tick == 156)
        gLocalPlayer->onKey('D'); // strafes
    if (tick == 201)
        gLocalPlayer->onKey('S');
}

// The server's samples of the craft's flight under the script at framesPerSecond, by the input
// tick each step applied, relative to where the craft started.
std::map<uint32_t, Vector3> flyScript(int framesPerSecond) {
    std::map<uint32_t, Vector3> flown;
    ClientWorld world;
    std::srand(5);
    MatchServerSettings settings;
    settings.rivals = 0;
    settings.limit = {10, 0};
    ServerProcess server(settings);
    OnlineClient client(server);
    if (!client.join("Pilot")) {
        ADD_FAILURE() << "no join";
        return flown;
    }
    const int stepsPerFrame = 60 / framesPerSecond;
    const float seconds = 1.0f / float(framesPerSecond);
    // The craft comes with the first frames; the script starts on the frame after the craft's
    // first snapshot.
    while (onlineNewestSnapshotTick() == 0 || client.tick() % 6 != 0)
        if (!client.frame(FixedStepClock::kStepSeconds)) {
            ADD_FAILURE() << "no snapshot";
            return flown;
        }
    const uint32_t first = client.tick();
    for (uint32_t t = 0; t < kScriptSteps; t += uint32_t(stepsPerFrame)) {
        pressKeysAt(t);
        const Look look = lookAt(t);
        if (!client.frame(seconds, look.horizontal, look.vertical)) {
            ADD_FAILURE() << "the server took no frames";
            return flown;
        }
    }
    Vector3 start;
    for (const ServerSample& s : server.path(client.place)) {
        if (s.appliedTick == first)
            start = Vector3(s.x, s.y, s.z);
        if (s.appliedTick > first && s.appliedTick <= first + kScriptSteps)
            flown[s.appliedTick - first] = Vector3(s.x, s.y, s.z) - start;
    }
    return flown;
}

TEST(OnlineFrameRate, TwentyAndSixtyFramesASecondFlyTheSamePathOnTheServer) {
    const std::map<uint32_t, Vector3> slow = flyScript(20);
    const std::map<uint32_t, Vector3> fast = flyScript(60);
    ASSERT_EQ(slow.size(), size_t(kScriptSteps));
    ASSERT_EQ(fast.size(), size_t(kScriptSteps));
    // Both clients send the same frame for every step, and the server steps the same way from
    // the same frames: the paths differ by float rounding alone. A thousandth of a unit is far
    // below one step's flight (a sixth of a unit at full throttle) and far above the rounding
    // of four seconds of steps.
    float worst = 0;
    uint32_t worstTick = 0;
    for (const auto& [tick, place] : slow) {
        const float apart = length(place - fast.at(tick));
        if (apart > worst) {
            worst = apart;
            worstTick = tick;
        }
    }
    EXPECT_LT(worst, 0.001f) << "step " << worstTick;
    EXPECT_GT(length(slow.at(kScriptSteps)), 20) << "the script flies somewhere";
}

} // namespace
