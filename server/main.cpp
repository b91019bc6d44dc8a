// SPDX-License-Identifier: MIT
// main.cpp -- skarvion-server: hosts matches on the core alone (no display, GL or sound), 60
// steps a second through the fixed-step driver, until SIGINT or SIGTERM
#include "match/FixedStepClock.h"
#include "match/gameSeed.h"
#include "match/matchPlay.h"
#include "match/rivals.h"
#include "net/enetLibrary.h"
#include "server/MatchServer.h"
#include "server/ServerField.h"
#include "server/serverOptions.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Sets up the core's global world, opens the network and paces the match against the steady clock.
// In serve the order matters: seeds, then rivals and match, then the field, then the server that
// plays in them. Each pass of its loop turns the elapsed time into due steps, runs them, adds
// their durations to a StatusPeriod and sleeps. The signal handler shares only this flag with the
// loop, which reads it before each step and then leaves so that the players' connections are
// closed in order.
volatile std::sig_atomic_t stopRequested = 0;

// A handler can interrupt any code, printf included, so it only stores to the flag; everything
// else about stopping is done in serve.
extern "C" void requestStop(int) {
    stopRequested = 1;
}

void catchStopSignals() {
    struct sigaction action {};
    // The braces above leave sa_flags zero, so the handler stays installed: a second Ctrl-C sets
    // the flag again instead of killing the process while it closes its connections.
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The step times and the traffic since the last status line.
struct StatusPeriod {
    uint64_t startMs = 0;
    // The server's running totals when the period began, not the period's own traffic; printStatus
    // subtracts them from the totals of the moment.
    NetTraffic traffic;
    double totalStepMs = 0, worstStepMs = 0;
    int steps = 0;
};

void printStatus(const MatchServer& server, StatusPeriod& period, uint64_t nowMs) {
    // The floor keeps the divisions below finite when no time has passed. With 10240 bytes more
    // than at the start and 5 s gone, the rate is 10240 / 1024 / 5 = 2.0 kB/s.
    const double seconds = std::max(0.001, double(nowMs - period.startMs) / 1000);
    const NetTraffic traffic = server.network().traffic();
    const double down = double(traffic.bytesSent - period.traffic.bytesSent) / 1024 / seconds;
    const double up = double(traffic.bytesReceived - period.traffic.bytesReceived) / 1024 / seconds;
    std::printf("players %zu/%zu, rivals %d, tick %u, step %.3f ms mean %.3f ms worst, "
                "sent %.1f kB/s, received %.1f kB/s\n",
                server.players(), server.network().protocol().settings().playerLimit, rivalCount(),
                server.tick(), period.steps ? period.totalStepMs / period.steps : 0,
                period.worstStepMs, down, up);
    std::fflush(stdout);
    // The totals read above, not fresh ones, become the next base, so bytes counted during the
    // printing fall into the next period.
    period = StatusPeriod();
    period.startMs = nowMs;
    period.traffic = traffic;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The start line's end: whether the Join screens of the local network find the server.
std::string discoveryWords(const MatchServer& server) {
    if (!server.discovery().isOpen())
        return std::string();
    return ", discovery on UDP port " + std::to_string(server.discovery().port());
}

// Returns the exit status: 1 with the reason on stderr when the network or a requested discovery
// cannot start, 0 after a stop. The locals go in reverse order, so the server takes its crafts out
// of the world before the field takes out its rocks.
int serve(const ServerOptions& options) {
    if (!initialiseEnet()) {
        std::fprintf(stderr, "skarvion-server: the network library cannot start\n");
        return 1;
    }
    // Must come before the field is made, since its constructor draws the groups' sizes.
    // settings.fieldSeed below has to stay the seed used here.
    std::srand(gameSeed()); // the field's sizes: told to the players in the accept
    seedRivals(gameSeed());
    initRivals();
    initMatch();
    ServerField field;
    MatchServerSettings settings;
    settings.mode = options.mode;
    settings.limit = options.limit;
    settings.rivals = options.rivals;
    settings.fieldSeed = gameSeed();
    settings.report = stdout; // a line for each kill and each match's end
    MatchServer server(settings);
    NetServerConfig config;
    config.address = options.address;
    config.port = options.port;
    config.protocol.playerLimit = size_t(options.players);
    config.protocol.serverName = options.name;
    std::string error;
    if (!server.open(config, error)) {
        std::fprintf(stderr, "skarvion-server: %s\n", error.c_str());
        return 1;
    }
    if (options.discovery && !server.openDiscovery(options.discoveryPort, error)) {
        std::fprintf(stderr, "skarvion-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("skarvion-server: \"%s\" listening on UDP port %u, %s, %d rivals%s\n",
                options.name.c_str(), unsigned(server.network().port()),
                options.mode == MatchMode::Teams ? "teams" : "every craft for itself",
                options.rivals, discoveryWords(server).c_str());
    // Into a pipe or a file stdout is buffered in blocks, so without this the line could wait
    // there unseen.
    std::fflush(stdout);
    // Until this call a signal has its default effect and ends the process at once, without
    // server.stop().
    catchStopSignals();

    FixedStepClock clock;
    StatusPeriod period;
    period.startMs = monotonicMs();
    auto last = std::chrono::steady_clock::now();
    while (!stopRequested) {
        const auto now = std::chrono::steady_clock::now();
        const int due = clock.advance(std::chrono::duration<float>(now - last).count());
        // The time read before the steps, so that what the steps and the sleep take is counted by
        // the next advance.
        last = now;
        // After a late wake-up several steps can be due; the flag is read between them so that a
        // stop need not wait for them all.
        for (int n = 0; n < due && !stopRequested; ++n) {
            const auto start = std::chrono::steady_clock::now();
            server.step();
            const double ms = millisecondsSince(start);
            period.totalStepMs += ms;
            period.worstStepMs = std::max(period.worstStepMs, ms);
            ++period.steps;
        }
        const uint64_t nowMs = monotonicMs();
        if (options.statusSeconds > 0 &&
            double(nowMs - period.startMs) >= double(options.statusSeconds) * 1000)
            printStatus(server, period, nowMs);
        // Sleep to the next step; the network is served at each step.
        const float left = FixedStepClock::kStepSeconds - clock.carried();
        // With steps of 1/60 s and 0.010 s carried over, this sleeps about 0.0067 s. The floor at
        // zero covers a carry of more than a step.
        std::this_thread::sleep_for(std::chrono::duration<float>(std::max(0.0f, left)));
    }
    server.stop();
    for (const std::string& line : server.discovery().drops().reportLines())
        std::printf("skarvion-server: discovery dropped %s\n", line.c_str());
    std::printf("skarvion-server: stopped\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const ServerCommandLine line = readServerCommandLine(argc, argv, stdout);
    if (!line.run)
        return line.status;
    return serve(line.options);
}
