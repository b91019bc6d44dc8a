// SPDX-License-Identifier: MIT
// OnlineClient.cpp -- the game's client driven frame by frame
#include "tests/online/OnlineClient.h"

#include "flight/LocalPlayer.h"
#include "flight/projectileList.h"
#include "match/flightStart.h"
#include "match/wrecks.h"
#include "online/onlineGame.h"
#include "online/onlineTesting.h"
#include "platform/clock.h"
#include "scene/Object3d.h"
#include "scene/Painter.h"
#include "scene/worldGlobals.h"
#include "shell/worldSetup.h"
#include "view/Camera.h"
#include "view/viewGlobals.h"

#include <chrono>
#include <thread>

namespace {
// Sets up the game's globals without a window, then drives the online client against a server in
// step with it. ClientWorld parks the painter and restores it at the end, so it has to outlive the
// client using that world. Each frame serves the network, applies the look, steps the game, and
// feeds the server up to the last tick sent.
Painter* savedPainter = nullptr;
constexpr int kSendEvery = 2; // the client sends its frames every other step
} // namespace

ClientWorld::ClientWorld() {
    savedPainter = gPainter;
    gPainter = nullptr;
    gStartFlight = startFlight;
    gInMenu = true;
}

ClientWorld::~ClientWorld() {
    resetOnline();
    setOnlineClock(nullptr);
    clearProjectiles();
    freeAllWrecks();
    delete gLocalPlayer; // out of the list with it (a dead one is out already)
    gLocalPlayer = nullptr;
    // Ends only because deleting an object also takes it off gObjectList; each pass then finds a
    // new front.
    while (!gObjectList.empty())
        delete gObjectList.front();
    delete gCamera;
    gCamera = nullptr;
    gStartFlight = nullptr;
    gInMenu = true;
    gPainter = savedPainter;
}

bool OnlineClient::join(const std::string& name) {
    if (!joinServer("127.0.0.1", server_.port(), name, 60000))
        return false;
    gInMenu = false; // OK: the flight starts with the menu's choices
    startFlight();
    return true;
}

bool OnlineClient::frame(float seconds, float lookHorizontal, float lookVertical) {
    serviceOnline(true);
    holdOnlineLook(lookHorizontal, lookVertical);
    stepOnline(seconds);
    ticks_ += uint32_t(clock_.advance(seconds));
    // Rounds down to the last even tick: after 7 steps the server is fed up to 6. After a single
    // step the result is 0, and there is nothing to feed yet.
    const uint32_t sent = ticks_ - ticks_ % kSendEvery;
    return sent == 0 || server_.feed(place, sent);
}

bool OnlineClient::framesUntil(const std::function<bool()>& done, int limit) {
    for (int n = 0; n < limit; ++n) {
        if (done())
            return true;
        if (!frame(FixedStepClock::kStepSeconds))
            return false;
    }
    // Asks once more, since the last allowed frame may have been the one that made it true.
    return done();
}

bool OnlineClient::serveUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < until) {
        serviceOnline(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the loopback's turn
    }
    return done();
}
