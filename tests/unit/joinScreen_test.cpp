// SPDX-License-Identifier: MIT
// joinScreen_test.cpp -- the Join screen: the address field takes printable ASCII up to its
// bound, the list follows the search's answers and keeps the focus on its server, a bad address
// joins nothing, and a join through the screen to a real server on 127.0.0.1 is accepted or
// refused with the server's reason; a lost server's line leads back to the offline game
#include "match/matchChoice.h"
#include "net/NetClient.h"
#include "net/NetServer.h"
#include "online/onlineGame.h"
#include "platform/gameController.h"
#include "platform/gl.h"
#include "scene/worldGlobals.h"
#include "shell/joinScreen.h"
#include "shell/serverSwitch.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the Join screen through its own inputs: typed bytes, special keys, a controller button
// and serviceJoinScreen with a time the test picks. The fixture hooks in a fake search and two
// counting callbacks, which show whether a join succeeded or was given up. Joining tests run a
// real NetServer in the same thread, so server and client must be serviced in turn until a
// condition holds or the passes run out. The screen and the menu's choices are global, so the
// fixture opens the screen for each test and puts the choices back afterwards.
constexpr unsigned char kEnter = 13, kBackspace = 8, kEscape = 27;

// A list that says what a test gives it, and counts the queries.
class FakeSearch final : public ServerSearch {
  public:
    // A query is counted even when it fails; the error text given here ends up in the screen's
    // message.
    bool query(std::string& error) override {
        ++queries;
        if (!answers)
            error = "no socket";
        return answers;
    }
    std::vector<DiscoveredServer> found() override { return servers; }
    void forget() override { servers.clear(); }
    int queries = 0;
    bool answers = true;
    std::vector<DiscoveredServer> servers;
};

// The callbacks are plain functions with no fixture to write to, so the counts live here and SetUp
// must clear them.
int joinedCalls = 0, failedCalls = 0;
void countJoined() {
    ++joinedCalls;
}
void countFailed() {
    ++failedCalls;
}

// The match text and the limit of 8 are fixed, so a server with 3 players is listed as 3/8.
DiscoveredServer server(const char* name, const char* address, uint16_t port, uint8_t players = 1) {
    return {address, port, name, "Free for all, 10 kills", players, 8};
}

// Sends the text byte by byte, as the keyboard would; the cast keeps a byte above 127 from turning
// negative where char is signed.
void type(const std::string& text) {
    for (char c : text)
        joinScreenTyped(static_cast<unsigned char>(c));
}

class JoinScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        joinedCalls = failedCalls = 0;
        JoinScreenHooks hooks;
        hooks.search = &search_;
        hooks.name = "Tester";
        hooks.joined = countJoined;
        hooks.failed = countFailed;
        // The hooks go in before the screen opens, so it never runs in a test with hooks other
        // than these.
        setJoinScreenHooks(hooks);
        gInMenu = true;
        openJoinScreen();
    }
    void TearDown() override {
        closeJoinScreen();
        forgetServer();
        // The hooks hold the address of search_, which dies with the fixture, so they are emptied
        // here, once the screen is closed and the server forgotten.
        setJoinScreenHooks(JoinScreenHooks());
        gSelectedMode = mode_; // a join makes the server's the menu's
        gSelectedLimit = limit_;
    }
    FakeSearch search_;
    // Set when the fixture is constructed, before SetUp, so these hold the choices from before any
    // join.
    const MatchMode mode_ = gSelectedMode;
    const int limit_ = gSelectedLimit;
};

// A server on 127.0.0.1 (any free port), served with the screen until done says so or 10 s.
class LoopbackServer {
  public:
    explicit LoopbackServer(size_t playerLimit = 8) {
        NetServerConfig config;
        config.address = "127.0.0.1";
        // Port 0 lets the system pick a free port; address() reads the real one back from the open
        // server.
        config.port = 0;
        config.protocol.serverName = "Test Base";
        config.protocol.playerLimit = playerLimit;
        config.protocol.fieldSeed = 1234;
        std::string error;
        ok = net.open(config, error);
        // A constructor cannot use ASSERT, which returns from its function, so the result is kept
        // in ok for the test to assert.
        EXPECT_TRUE(ok) << error;
    }
    template <class Done> bool serveUntil(Done done) {
        // Up to 2000 passes with a wait of 5 ms in the server make the 10 s; the screen is
        // serviced in the same pass because its side of the join advances there.
        for (int pass = 0; pass < 2000 && !done(); ++pass) {
            net.service(5);
            serviceJoinScreen(0);
        }
        // Asked once more after the loop, so a condition met in the very last pass still counts.
        return done();
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(net.port()); }
    NetServer net;
    bool ok = false;
};

} // namespace

TEST_F(JoinScreenTest, TheFieldTakesPrintableAsciiUpToItsBound) {
    const struct {
        const char* what;
        std::vector<unsigned char> keys;
        std::string shown;
    } cases[] = {
        {"an address", {'1', '2', '7', '.', '0', ':', '9'}, "127.0:9"},
        {"control bytes", {'a', '\t', 1, 31, 'b'}, "ab"},
        {"bytes past ASCII", {'a', 128, 200, 255, 'b'}, "ab"},
        {"Backspace", {'a', 'b', kBackspace, 'c'}, "ac"},
        {"Delete as Backspace", {'a', 'b', 127}, "a"},
        {"Backspace on nothing", {kBackspace, kBackspace, 'x'}, "x"},
        {"space and tilde", {' ', '~'}, " ~"},
    };
    for (const auto& c : cases) {
        // Opening the screen again empties the field, so no case sees the text of the one before.
        openJoinScreen();
        for (unsigned char key : c.keys)
            joinScreenTyped(key);
        EXPECT_EQ(joinScreenAddress(), c.shown) << c.what;
    }
    openJoinScreen();
    // The 40 bytes past the bound are dropped, not kept for later: after one Backspace the next
    // byte typed, a b among the a's, must be the last one shown.
    type(std::string(kMaxTypedAddress + 40, 'a'));
    EXPECT_EQ(joinScreenAddress().size(), kMaxTypedAddress) << "the field's bound";
    joinScreenTyped(kBackspace);
    joinScreenTyped('b');
    EXPECT_EQ(joinScreenAddress().back(), 'b') << "room again after a Backspace";
}

TEST_F(JoinScreenTest, ABadAddressJoinsNothing) {
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {
        {"", "Type a server's address"},
        {"127.0.0.1:0", "Not a server's address"},
        {"127.0.0.1:65536", "Not a server's address"},
        {"[::1]:26277", "Not a server's address"},
        {"two words", "Not a server's address"},
    };
    // Ports 0 and 65536 lie just outside the usable range of 1 to 65535, and an IPv6 address is
    // refused even with a good port.
    for (const auto& c : cases) {
        openJoinScreen();
        type(c.typed);
        joinScreenTyped(kEnter);
        EXPECT_NE(std::string(joinScreenMessage()).find(c.said), std::string::npos)
            << c.typed << ": " << joinScreenMessage();
        EXPECT_FALSE(joinScreenJoining()) << c.typed;
        EXPECT_TRUE(joinScreenOpen()) << c.typed;
    }
    EXPECT_EQ(failedCalls, 0) << "nothing began, nothing to give up";
    EXPECT_FALSE(onlineGame());
}

TEST_F(JoinScreenTest, TheListAsksEveryTwoSecondsAndShowsEachServer) {
    search_.servers = {server("Belt Base", "127.0.0.1", 26277, 3),
                       server("Ring", "127.0.0.2", 4000)};
    const struct {
        uint64_t nowMs;
        int queries;
    } passes[] = {{10000, 1}, {10500, 1}, {11999, 1}, {12000, 2}, {12100, 2}, {14500, 3}};
    // The first pass asks at once, at 10000. At 11999 only 1999 ms have gone by, so nothing is
    // asked; 12000 asks again, and 14500 is past the next due time of 14000.
    for (const auto& p : passes) {
        serviceJoinScreen(p.nowMs);
        EXPECT_EQ(search_.queries, p.queries) << "at " << p.nowMs;
    }
    ASSERT_EQ(joinScreenServerCount(), 2);
    EXPECT_EQ(joinScreenServerLine(0),
              "Belt Base   Free for all, 10 kills   3/8   127.0.0.1:26277");
    EXPECT_EQ(joinScreenServerLine(1), "Ring   Free for all, 10 kills   1/8   127.0.0.2:4000");

    search_.servers.assign(30, server("Many", "127.0.0.3", 5000));
    serviceJoinScreen(20000);
    EXPECT_EQ(joinScreenServerCount(), kJoinListRows) << "the rows the screen has";

    // A failed query must show the search's own reason, here the fake's, after the screen's words.
    search_.answers = false;
    openJoinScreen();
    serviceJoinScreen(30000);
    EXPECT_NE(std::string(joinScreenMessage()).find("Cannot look for servers: no socket"),
              std::string::npos);
}

TEST_F(JoinScreenTest, TheFocusStaysOnItsServerAsTheListChanges) {
    const DiscoveredServer a = server("A", "127.0.0.1", 1), b = server("B", "127.0.0.1", 2),
                           c = server("C", "127.0.0.1", 3);
    search_.servers = {a, b};
    serviceJoinScreen(0);
    // The focus is a number: 0 is the address field, the servers follow from 1 in list order, and
    // Back comes after the last server.
    joinScreenSpecialKey(GLUT_KEY_DOWN);
    joinScreenSpecialKey(GLUT_KEY_DOWN); // the field, A, then B
    ASSERT_EQ(joinScreenFocus(), 2);
    const struct {
        std::vector<DiscoveredServer> list;
        int focus;
    } steps[] = {
        {{c, a, b}, 3}, // a server heard first comes before: B moves down, the focus with it
        {{b}, 1},
        {{a, c}, 0}, // B gone: back on the field
    };
    for (const auto& s : steps) {
        search_.servers = s.list;
        // The time stays at 0, so no new query falls due: a pass takes over the changed list all
        // the same, and moves the focus with it.
        serviceJoinScreen(0);
        EXPECT_EQ(joinScreenFocus(), s.focus) << s.list.size() << " servers";
    }
    joinScreenSpecialKey(GLUT_KEY_UP); // from the field up: Back, after the two servers
    EXPECT_EQ(joinScreenFocus(), 3);
    joinScreenTyped(kEnter);
    EXPECT_FALSE(joinScreenOpen()) << "Enter on Back leaves";
}

TEST_F(JoinScreenTest, EscapeAndTheControllersBLeave) {
    joinScreenTyped(kEscape);
    EXPECT_FALSE(joinScreenOpen());
    openJoinScreen();
    joinScreenPadButton(padButtonInput(int(PadButton::B)));
    EXPECT_FALSE(joinScreenOpen());
}

TEST_F(JoinScreenTest, ATypedAddressJoinsTheServer) {
    LoopbackServer server;
    ASSERT_TRUE(server.ok);
    type(server.address());
    joinScreenTyped(kEnter);
    ASSERT_TRUE(joinScreenJoining()) << joinScreenMessage();
    // The join is already under way to the address shown, so a key typed now must not change it.
    type("x");
    EXPECT_EQ(joinScreenAddress(), server.address()) << "nothing typed while joining";
    ASSERT_TRUE(server.serveUntil([] { return joinedCalls > 0; })) << joinScreenMessage();
    EXPECT_EQ(joinedCalls, 1);
    EXPECT_EQ(failedCalls, 0);
    EXPECT_FALSE(joinScreenOpen()) << "the menu, with the server's match";
    EXPECT_TRUE(onlineGame());
    // The seed 1234 and the name Test Base were set only in the server's configuration, so finding
    // them here shows that they came over the connection.
    EXPECT_EQ(serverFieldSeed(), 1234u);
    EXPECT_EQ(serverMatchLine(), "server Test Base: Free for all, 10 kills");
}

TEST_F(JoinScreenTest, ARefusalIsSaidAndChangesNothing) {
    LoopbackServer server(1);
    ASSERT_TRUE(server.ok);
    NetClient taker; // another player takes the only place first
    NetClientConfig config;
    config.host = "127.0.0.1";
    config.port = server.net.port();
    config.name = "Taker";
    std::string error;
    ASSERT_TRUE(taker.connect(config, error)) << error;
    // serveUntil services the screen and not this client, so the two ends are serviced by hand;
    // the client's own call does not wait, as the server's has already done so.
    for (int pass = 0; pass < 2000 && taker.protocol().state() != ClientState::Joined; ++pass) {
        server.net.service(5);
        taker.service(0);
    }
    // The loop also ends when its passes run out, so the state has to be checked before the test
    // relies on the place being taken.
    ASSERT_EQ(taker.protocol().state(), ClientState::Joined);
    // A successful join takes over the server's mode; the value is kept to show that a refused one
    // leaves the menu's choice alone.
    const MatchMode modeBefore = gSelectedMode;
    type(server.address());
    joinScreenTyped(kEnter);
    ASSERT_TRUE(joinScreenJoining()) << joinScreenMessage();
    // Waits for the join to end, not for the failure count, so an unexpected acceptance ends the
    // wait as well and fails the checks below.
    ASSERT_TRUE(server.serveUntil([] { return !joinScreenJoining(); }));
    EXPECT_NE(std::string(joinScreenMessage())
                  .find("Could not join: the server at " + server.address() + " refused: "),
              std::string::npos)
        << joinScreenMessage();
    EXPECT_EQ(failedCalls, 1);
    EXPECT_EQ(joinedCalls, 0);
    EXPECT_TRUE(joinScreenOpen()) << "the reason stays on the screen";
    EXPECT_FALSE(onlineGame());
    EXPECT_EQ(gSelectedMode, modeBefore);
    EXPECT_EQ(lostServerLine(), "") << "a refusal is no lost server";
}

TEST_F(JoinScreenTest, EscapeGivesUpAJoinUnderWay) {
    LoopbackServer server;
    ASSERT_TRUE(server.ok);
    type(server.address());
    joinScreenTyped(kEnter);
    ASSERT_TRUE(joinScreenJoining());
    joinScreenTyped(kEscape);
    EXPECT_FALSE(joinScreenOpen());
    EXPECT_FALSE(joinScreenJoining());
    EXPECT_EQ(failedCalls, 1) << "the world made the offline game's again";
    // The server gets 20 more passes to handle whatever the abandoned join had sent; none of it
    // may turn the game online.
    for (int pass = 0; pass < 20; ++pass)
        server.net.service(5);
    EXPECT_FALSE(onlineGame());
}

TEST_F(JoinScreenTest, ALostServersLineLeadsBackOffline) {
    EXPECT_FALSE(leaveLostServer()) << "no server lost: Enter is the menu's";
    // Held by pointer so that the test can destroy the server halfway through, while the player is
    // still joined.
    auto server = std::make_unique<LoopbackServer>();
    ASSERT_TRUE(server->ok);
    type(server->address());
    joinScreenTyped(kEnter);
    ASSERT_TRUE(server->serveUntil([] { return joinedCalls > 0; })) << joinScreenMessage();
    server.reset(); // the server closes: it tells its players
    // The screen closed when the join succeeded, so the connection is now serviced through
    // serviceOnline until the loss is noticed.
    for (int pass = 0; pass < 2000 && lostServerLine().empty(); ++pass)
        serviceOnline(false);
    EXPECT_EQ(lostServerLine(), "Server lost: the server closed - Enter: back to the menu");
    EXPECT_FALSE(onlineGame());
    // Leaving works once for a lost server: it clears the line, so the second call finds nothing
    // to leave and returns false.
    EXPECT_TRUE(leaveLostServer());
    EXPECT_EQ(lostServerLine(), "");
    EXPECT_TRUE(gInMenu);
    EXPECT_FALSE(leaveLostServer()) << "once";
}
