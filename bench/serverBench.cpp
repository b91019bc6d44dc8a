// SPDX-License-Identifier: MIT
// serverBench.cpp -- skarvion-server-bench: a hosted match of 8 players and 8 rivals on
// 127.0.0.1 in one process, the players scripted clients that turn, throttle, strafe and fire.
// The clients send every other step (two new frames and two repeats a message). Prints the
// server step's median and 99th percentile (the network's service included, the
// clients' own work not) and each client's traffic per second of match time, both ways.
//
//   skarvion-server-bench [STEPS]   (default 3600: a minute of match time)
#include "bench/sampleStats.h"
#include "bench/benchPaths.h"
#include "flight/RivalRandom.h"
#include "match/matchPlay.h"
#include "match/rivals.h"
#include "net/NetClient.h"
#include "net/enetLibrary.h"
#include "server/MatchServer.h"
#include "server/ServerField.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDefaultSteps = 3600;
constexpr int kPlayers = 8;
constexpr int kRivals = 8;
constexpr int kSendEvery = 2; // steps between two input messages: each carries four frames

// A player's hand on the controls: a new throttle, strafe and turn now and then, fire often.
void script(InputFrame& frame, RivalRandom& draws, uint32_t tick) {
    frame.tick = tick;
    if (tick % 90 == 0) {
        frame.throttle = int8_t(draws.below(21) - 10);
        frame.strafe = int8_t(draws.below(3) - 1);
    }
    frame.turnHorizontal = quantiseTurn(draws.range(-0.02f, 0.02f));
    frame.turnVertical = quantiseTurn(draws.range(-0.01f, 0.01f));
    frame.roll = int8_t(tick % 120 == 0 ? 1 : 0);
    frame.firePrimary = tick % 20 == 0;
    frame.fireSecondary = tick % 45 == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : kDefaultSteps;
    if (steps <= 0) {
        std::fprintf(stderr, "usage: skarvion-server-bench [STEPS]\n");
        return 2;
    }
    if (chdir(benchGamePath("").c_str()) != 0 || !initialiseEnet()) {
        std::fprintf(stderr, "skarvion-server-bench: no game folder or no network library\n");
        return 1;
    }
    std::srand(1);
    seedRivals(1);
    initRivals();
    initMatch();
    ServerField field;
    MatchServerSettings settings;
    settings.rivals = kRivals + kPlayers; // 8 rivals still fly once the 8 players are in
    settings.limit = {999, 0};
    auto server = std::make_unique<MatchServer>(settings);
    NetServerConfig config;
    config.address = "127.0.0.1";
    config.port = 0;
    config.protocol.playerLimit = kPlayers;
    config.protocol.connects.burst = kPlayers; // every player from 127.0.0.1 at once
    std::string error;
    if (!server->open(config, error)) {
        std::fprintf(stderr, "skarvion-server-bench: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::unique_ptr<NetClient>> clients;
    for (int n = 0; n < kPlayers; ++n) {
        clients.push_back(std::make_unique<NetClient>());
        NetClientConfig c;
        c.host = "127.0.0.1";
        c.port = server->network().port();
        c.name = "Bench" + std::to_string(n);
        if (!clients.back()->connect(c, error)) {
            std::fprintf(stderr, "skarvion-server-bench: %s\n", error.c_str());
            return 1;
        }
    }
    for (int n = 0; n < 6000 && server->players() < kPlayers; ++n) {
        server->step(1);
        for (auto& client : clients) {
            client->service(0);
            client->protocol().takeNotices();
        }
    }
    if (server->players() < kPlayers) {
        std::fprintf(stderr, "skarvion-server-bench: only %zu players joined\n", server->players());
        return 1;
    }

    RivalRandom draws(7);
    std::vector<InputFrame> frames(kPlayers);
    std::vector<double> stepMicroseconds;
    stepMicroseconds.reserve(size_t(steps));
    const NetTraffic before = server->network().traffic();
    for (int n = 0; n < steps; ++n) {
        for (size_t p = 0; p < clients.size(); ++p) {
            NetClient& client = *clients[p];
            client.service(0);
            client.protocol().takeNotices();
            script(frames[p], draws, uint32_t(n + 1));
            client.protocol().sendInput(frames[p], n % kSendEvery == 0);
            client.flush();
        }
        const auto begin = std::chrono::steady_clock::now();
        server->step(0);
        const auto end = std::chrono::steady_clock::now();
        stepMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    const NetTraffic after = server->network().traffic();
    const double seconds = double(steps) / 60;
    const double down = double(after.bytesSent - before.bytesSent) / kPlayers / seconds / 1000;
    const double up =
        double(after.bytesReceived - before.bytesReceived) / kPlayers / seconds / 1000;
    std::printf("skarvion-server-bench: %d steps, %d players, %d rivals, %zu rocks\n", steps,
                kPlayers, rivalCount(), field.rocks());
    std::printf("server step median %.1f us, p99 %.1f us\n", percentile(stepMicroseconds, 0.5),
                percentile(stepMicroseconds, 0.99));
    std::printf("per client: %.2f kB/s down, %.2f kB/s up (UDP payload, ENet's headers in)\n", down,
                up);
    clients.clear();
    server.reset();
    return 0;
}
