// SPDX-License-Identifier: MIT
// ServerProcess.h -- a MatchServer on 127.0.0.1 in a child process of the test, stepped on the
// test's word: the game's client and the server both keep their world in the core's globals, so
// each needs a process of its own. The child serves the network between commands (joins and
// controls come in) but steps only when told, so a test decides which frames each step applies.
#pragma once

#include "server/MatchServer.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// One server step as the child saw it, for one player's craft.
struct ServerSample {
    uint32_t serverTick = 0;
    uint32_t appliedTick = 0; // the newest input frame applied, 0 before any
    float x = 0, y = 0, z = 0;
    float forwardX = 0, forwardY = 0, forwardZ = 0;
};

class ServerProcess final {
  public:
    // Forks the server with settings (rivals, limit...); its port is port() once the call
    // returns. A test fails (gtest) when the child cannot start.
    explicit ServerProcess(const MatchServerSettings& settings, size_t players = 4);
    ~ServerProcess(); // the child told to stop without a word to the players, and reaped

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t port() const { return port_; }
    bool running() const { return child_ > 0; }

    // count server steps at once. True when the child answered.
    bool step(int count);
    // Steps until the player in place has had every frame up to tick applied, each step only once
    // a frame of the player is waiting (at most a minute's wait for one): every step applies one.
    bool feed(uint8_t place, uint32_t tick);
    // Serves the network until count players have joined, at most a minute.
    bool awaitPlayers(size_t count);
    // The player's craft moved by (dx, dy, dz) world units where it is: a correction the
    // client has not predicted.
    bool nudge(uint8_t place, float dx, float dy, float dz);
    bool kill(uint8_t place); // the player's craft dies, as a rock would kill it
    // Steps until the match is over, at most ten minutes of server steps.
    bool stepToMatchEnd();
    // Every step's sample of the player's craft since the child started (steps with a live
    // craft only).
    std::vector<ServerSample> path(uint8_t place);
    void stop();   // the server ends the match, tells the players and closes; the child leaves
    void vanish(); // the child is killed: the players hear nothing more
    // The child's answer to a command line ("" when it is gone).
    std::string ask(const std::string& command);

  private:
    pid_t child_ = -1;
    int socket_ = -1;
    uint16_t port_ = 0;
};
