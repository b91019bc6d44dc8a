// SPDX-License-Identifier: MIT
// OnlineClient.h -- the game's own client (online/onlineGame) in the test process, flown frame by
// frame as the game's idle pass flies it, against a ServerProcess it feeds step by step
#pragma once

#include "tests/online/ServerProcess.h"

#include "match/FixedStepClock.h"

#include <cstdint>
#include <functional>
#include <string>

// The game's world without a window: no painter (nothing reads an image), no ship models (the
// crafts fly without a mesh), the flight set up by the game's own startFlight. Declare first.
struct ClientWorld {
    ClientWorld();
    ~ClientWorld(); // leaves the server and frees every craft, the world as it was
    ClientWorld(const ClientWorld&) = delete;
    ClientWorld& operator=(const ClientWorld&) = delete;
};

class OnlineClient final {
  public:
    explicit OnlineClient(ServerProcess& server) : server_(server) {}

    // joinServer on the server's port, then the flight's start as OK starts it.
    bool join(const std::string& name);

    // One idle pass of the game: the network's news, the held look, the fixed steps of seconds;
    // then the server fed every frame sent (each of its steps applies one). look: radians a step.
    bool frame(float seconds, float lookHorizontal = 0, float lookVertical = 0);

    // Frames of 1/60 s until done(), at most limit of them; false when done() never held.
    bool framesUntil(const std::function<bool()>& done, int limit = 60 * 60);

    // Serves the network (no step) until done() or a minute has passed.
    static bool serveUntil(const std::function<bool()>& done);

    uint8_t place = 0; // the server's place of this player (set by the test from join order)
    uint32_t tick() const { return ticks_; }

  private:
    ServerProcess& server_;
    FixedStepClock clock_; // the same steps the game's clock makes of the same seconds
    uint32_t ticks_ = 0;
};
