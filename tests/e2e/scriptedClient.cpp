// SPDX-License-Identifier: MIT
// scriptedClient.cpp -- a player with no window for the end-to-end tests: joins a server, sends a
// frame of idle controls every 1/60 s, and prints what it learns, one line each:
//   joined PLACE                  the server accepted it
//   join NAME CRAFT TEAM          a player's craft joined (every spawn)
//   leave CRAFT                   a player left
//   death CRAFT KILLER            a craft died
//   craft NAME SPEED              every half second, each named craft's speed in the snapshots
//   lost REASON                   the connection ended
// Usage: skarvion-scripted-client HOST PORT NAME SECONDS (it leaves after SECONDS).
#include "net/NetClient.h"
#include "net/enetLibrary.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: skarvion-scripted-client HOST PORT NAME SECONDS\n");
        return 2;
    }
    if (!initialiseEnet())
        return 1;
    NetClient client;
    NetClientConfig config;
    config.host = argv[1];
    config.port = uint16_t(std::atoi(argv[2]));
    config.name = argv[3];
    std::string error;
    if (!client.connect(config, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const uint64_t until = monotonicMs() + uint64_t(std::atoi(argv[4])) * 1000;
    std::map<uint16_t, std::string> names;
    InputFrame frame;
    uint64_t lastReport = 0;
    while (monotonicMs() < until) {
        client.service(0);
        for (const ClientNotice& notice : client.protocol().takeNotices()) {
            switch (notice.kind) {
            case ClientNotice::Kind::Accepted:
                std::printf("joined %u\n", unsigned(notice.accept.player));
                break;
            case ClientNotice::Kind::Event:
                if (notice.event.kind == GameEventKind::Join) {
                    names[notice.event.craft] = notice.event.name;
                    std::printf("join %s %u %u\n", notice.event.name.c_str(),
                                unsigned(notice.event.craft), unsigned(notice.event.team));
                } else if (notice.event.kind == GameEventKind::Leave) {
                    std::printf("leave %u\n", unsigned(notice.event.craft));
                } else if (notice.event.kind == GameEventKind::Death) {
                    std::printf("death %u %u\n", unsigned(notice.event.craft),
                                unsigned(notice.event.killer));
                }
                break;
            case ClientNotice::Kind::Snapshot:
                if (monotonicMs() - lastReport >= 500) {
                    lastReport = monotonicMs();
                    for (const CraftState& craft : notice.snapshot.crafts)
                        if (names.count(craft.id))
                            std::printf("craft %s %.2f\n", names[craft.id].c_str(),
                                        double(craftSampleOf(craft).speed));
                }
                break;
            case ClientNotice::Kind::Refused:
            case ClientNotice::Kind::Lost:
                std::printf("lost %s\n", refuseReasonText(notice.lostReason));
                return 0;
            }
            std::fflush(stdout);
        }
        if (client.protocol().state() == ClientState::Joined) {
            ++frame.tick;
            client.protocol().sendInput(frame, frame.tick % 2 == 0);
        }
        client.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    client.disconnect(500);
    return 0;
}
