// SPDX-License-Identifier: MIT
// serverDiscovery_test.cpp -- a hosted match found on 127.0.0.1 by the Join screen's probe: with
// discovery on it answers with its name, match and places; without it no port of its own is
// opened and a query finds nothing (never a broadcast: every query goes to 127.0.0.1)
#include "match/matchPlay.h"
#include "match/rivals.h"
#include "net/NetClient.h"
#include "net/discovery.h"
#include "net/enetLibrary.h"
#include "server/MatchServer.h"

#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPatienceSteps = 60 * 60; // a minute of server steps: far more than any case needs

// Makes a server with four places and no rivals, so the players counted later are the clients a
// test connected. Discovery is left closed; a test that wants it calls openDiscovery itself. A
// failure here is recorded with EXPECT, so the server is returned even if it did not open.
std::unique_ptr<MatchServer> host(MatchMode mode, MatchLimit limit) {
    EXPECT_TRUE(initialiseEnet());
    initRivals();
    initMatch();
    MatchServerSettings settings;
    settings.mode = mode;
    settings.limit = limit;
    settings.rivals = 0;
    auto server = std::make_unique<MatchServer>(settings);
    NetServerConfig config;
    config.address = "127.0.0.1";
    config.port = 0;
    config.protocol.playerLimit = 4;
    config.protocol.serverName = "Test Base";
    std::string error;
    EXPECT_TRUE(server->open(config, error)) << error;
    return server;
}

// Steps the server (and runs also) until done(), at most kPatienceSteps steps.
bool stepUntil(
    MatchServer& server, const std::function<bool()>& done,
    const std::function<void()>& also = [] {}) {
    for (int n = 0; n < kPatienceSteps; ++n) {
        if (done())
            return true;
        also();
        server.step(1);
    }
    // One last look, since the final step may be the one that met the condition.
    return done();
}

// The local UDP ports of this process's sockets bound to 127.0.0.1, from /proc.
std::set<unsigned> loopbackUdpPorts() {
    // The udp table lists the sockets of the whole network namespace, so this process's own are
    // picked out by the inodes its descriptors link to.
    std::set<std::string> inodes;
    if (DIR* fds = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(fds)) {
            char target[64] = {};
            const std::string path = std::string("/proc/self/fd/") + entry->d_name;
            const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
            // readlink writes no terminator and returns -1 on failure, so the length comes from n,
            // and a failed read gives an empty string that matches nothing below.
            const std::string link(target, n > 0 ? size_t(n) : 0);
            // From socket:[12345] this keeps 12345, cutting the 8 characters in front and the
            // closing bracket.
            if (link.rfind("socket:[", 0) == 0)
                inodes.insert(link.substr(8, link.size() - 9));
        }
        closedir(fds);
    }
    std::set<unsigned> ports;
    std::ifstream table("/proc/self/net/udp");
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        if (local.rfind("0100007F:", 0) == 0 && inodes.count(inode))
            ports.insert(unsigned(std::stoul(local.substr(9), nullptr, 16)));
    }
    return ports;
}

TEST(ServerDiscovery, AProbeOnTheLoopbackFindsTheMatchWithItsPlayers) {
    const struct {
        MatchMode mode;
        MatchLimit limit;
        const char* words;
    } cases[] = {
        {MatchMode::FreeForAll, {3, 0}, "Free for all, 3 kills"},
        {MatchMode::Teams, {0, 300}, "Teams, 5 minutes"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<MatchServer> server = host(c.mode, c.limit);
        std::string error;
        ASSERT_TRUE(server->openDiscovery(0, error)) << error;
        ASSERT_TRUE(server->discovery().isOpen());
        NetClient player;
        NetClientConfig config;
        config.host = "127.0.0.1";
        config.port = server->network().port();
        config.name = "Alpha";
        ASSERT_TRUE(player.connect(config, error)) << error;
        // Client and server share this thread, so the connection only advances as each pass
        // services the one and steps the other.
        ASSERT_TRUE(stepUntil(
            *server, [&] { return server->players() == 1; }, [&] { player.service(0); }));

        DiscoveryProbe probe;
        ASSERT_TRUE(probe.send("127.0.0.1", server->discovery().port(), error)) << error;
        std::vector<DiscoveredServer> found;
        // The condition itself polls the probe and keeps the result in found for the checks below.
        ASSERT_TRUE(stepUntil(
            *server, [&] { return !(found = probe.servers()).empty(); },
            [&] { player.service(0); }))
            << c.words;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].address, "127.0.0.1");
        EXPECT_EQ(found[0].port, server->network().port()) << "the port --connect takes";
        EXPECT_EQ(found[0].name, "Test Base");
        EXPECT_EQ(found[0].match, c.words);
        EXPECT_EQ(found[0].players, 1);
        EXPECT_EQ(found[0].maxPlayers, 4);
        EXPECT_EQ(server->discovery().answered(), 1u);
        player.disconnect(100);
    }
}

TEST(ServerDiscovery, WithoutDiscoveryNoPortIsOpenedAndNothingAnswers) {
    // Ports already open are noted first, so a socket left by something else in the process is not
    // taken for the server's.
    const std::set<unsigned> before = loopbackUdpPorts();
    std::unique_ptr<MatchServer> server = host(MatchMode::FreeForAll, {10, 0});
    EXPECT_FALSE(server->discovery().isOpen());
    std::set<unsigned> opened;
    for (const unsigned port : loopbackUdpPorts())
        if (!before.count(port))
            opened.insert(port);
    EXPECT_EQ(opened, std::set<unsigned>{server->network().port()}) << "the game port alone";

    // A query to the game port reaches the server (its traffic shows it) and finds nothing.
    DiscoveryProbe probe;
    std::string error;
    // Read before the query goes out, so the growth awaited below includes the query's bytes.
    const uint64_t heard = server->network().traffic().bytesReceived;
    ASSERT_TRUE(probe.send("127.0.0.1", server->network().port(), error)) << error;
    ASSERT_TRUE(stepUntil(*server, [&] {
        return server->network().traffic().bytesReceived >= heard + kDiscoveryQueryBytes;
    }));
    // The query has been received by now; thirty more steps, half a second of server time, leave
    // room for an answer to show up.
    for (int n = 0; n < 30; ++n)
        server->step(1);
    EXPECT_TRUE(probe.servers().empty());
    EXPECT_EQ(probe.drops().total(), 0u) << "and no answer of any kind came back";
}

TEST(ServerDiscovery, ADiscoveryPortTakenIsAnError) {
    // The holder lives until the test ends, which keeps its port taken while the server tries to
    // open the same one.
    DiscoveryResponder holder;
    std::string error;
    ASSERT_TRUE(holder.open("127.0.0.1", 0, error)) << error;
    std::unique_ptr<MatchServer> server = host(MatchMode::FreeForAll, {10, 0});
    EXPECT_FALSE(server->openDiscovery(holder.port(), error));
    EXPECT_NE(error.find(std::to_string(holder.port())), std::string::npos) << error;
    EXPECT_FALSE(server->discovery().isOpen());
}

} // namespace
