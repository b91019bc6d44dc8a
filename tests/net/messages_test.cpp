// SPDX-License-Identifier: MIT
// messages_test.cpp -- the handshake, the inputs and the game events on the wire: round trips,
// every cut of a message truncated, and out-of-range values malformed
#include "net/GameEvent.h"
#include "net/handshake.h"
#include "net/inputMessage.h"
#include "net/playerName.h"
#include "net/protocol.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace {

using Decoder = std::function<DecodeStatus(const uint8_t*, size_t)>;

// Every proper prefix of bytes is Truncated: no decoder reads past what it is given.
void expectEveryCutTruncated(const std::vector<uint8_t>& bytes, const Decoder& decode,
                             const char* what) {
    // Size runs from 0 up to one byte short of the whole, so the empty input is tried too. The
    // bytes must be one complete, valid message: an empty vector would run no check at all, and a
    // broken one could answer Malformed before the cut is noticed.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(decode(bytes.data(), size), DecodeStatus::Truncated)
            << what << ": " << size << " of " << bytes.size() << " bytes";
}

// The length limit is tried on both sides: "sixteen chars ok" has exactly 16 characters and
// passes, "seventeen chars!!" has 17 and fails.
TEST(PlayerName, OnlyShortPrintableNamesWithoutOuterSpaces) {
    const struct {
        // A std::string, not a const char*, so that the name with a zero byte inside keeps its 5
        // characters. Read as a C string it would end after "nul" and look like a valid name.
        std::string name;
        bool valid;
    } cases[] = {
        {"Ace", true},
        {"x", true},
        {"sixteen chars ok", true},
        {"seventeen chars!!", false},
        {"", false},
        {" lead", false},
        {"trail ", false},
        {"in side", true},
        {"tab\there", false},
        {"new\nline", false},
        {std::string("nul\0x", 5), false},
        {"del\x7f", false},
        {"caf\xc3\xa9", false},
        {"%s%n%x", true}, // printable: it is never a format, so it is a name like any other
        {"../../etc", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidPlayerName(c.name), c.valid) << '"' << c.name << '"';
}

// One vector serves all three messages. Each encode has to replace what the vector held, since
// every decode starts at its first byte and expects the newest message there.
TEST(Handshake, RequestsAnswersAndRefusalsRoundTrip) {
    ConnectRequest request;
    request.name = "Vela";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodeConnectRequest(request, bytes));
    ConnectRequest back;
    // Starts as true so that the EXPECT_FALSE below shows the decoder clearing it on a good
    // request, rather than leaving it untouched.
    bool badName = true;
    ASSERT_EQ(decodeConnectRequest(bytes.data(), bytes.size(), back, badName), DecodeStatus::Ok);
    EXPECT_EQ(back.version, kProtocolVersion);
    EXPECT_EQ(back.name, "Vela");
    EXPECT_FALSE(badName);
    expectEveryCutTruncated(
        bytes,
        [](const uint8_t* d, size_t s) {
            ConnectRequest r;
            bool b;
            return decodeConnectRequest(d, s, r, b);
        },
        "connect request");

    // The match mode, the limits and the two rates are left at their defaults here, so the numbers
    // expected below also pin those defaults: 60 ticks, 20 snapshots, mode 0, 10 kills, no time
    // limit.
    Accept accept;
    accept.player = 5;
    accept.serverTick = 123456;
    accept.serverName = "Belt Station";
    ASSERT_TRUE(encodeAccept(accept, bytes));
    Accept acceptBack;
    ASSERT_EQ(decodeAccept(bytes.data(), bytes.size(), acceptBack), DecodeStatus::Ok);
    EXPECT_EQ(acceptBack.player, 5);
    EXPECT_EQ(acceptBack.ticksPerSecond, 60);
    EXPECT_EQ(acceptBack.snapshotsPerSecond, 20);
    EXPECT_EQ(acceptBack.serverTick, 123456u);
    EXPECT_EQ(acceptBack.serverName, "Belt Station");
    EXPECT_EQ(acceptBack.matchMode, 0);
    EXPECT_EQ(acceptBack.killLimit, 10);
    EXPECT_EQ(acceptBack.timeLimitSeconds, 0);
    accept.matchMode = 1;
    accept.killLimit = 0;
    accept.timeLimitSeconds = 300;
    // Above 2147483647, so the seed comes back whole only if all 32 bits are carried without a
    // sign.
    accept.fieldSeed = 4000000000u;
    ASSERT_TRUE(encodeAccept(accept, bytes));
    // Decodes into the same acceptBack, which still holds a kill limit of 10 from the first round.
    // Reading 0 afterwards shows that a zero on the wire overwrites the old value.
    ASSERT_EQ(decodeAccept(bytes.data(), bytes.size(), acceptBack), DecodeStatus::Ok);
    EXPECT_EQ(acceptBack.matchMode, 1);
    EXPECT_EQ(acceptBack.killLimit, 0);
    EXPECT_EQ(acceptBack.timeLimitSeconds, 300);
    EXPECT_EQ(acceptBack.fieldSeed, 4000000000u);
    // A match the game has not: no mode 2, never both limits or neither.
    for (const auto& [mode, kills, seconds] :
         std::vector<std::tuple<int, int, int>>{{2, 10, 0}, {0, 10, 60}, {0, 0, 0}}) {
        // A copy of an Accept that has just been encoded, so the mode and the two limits alone can
        // be the cause of the refusal.
        Accept odd = accept;
        odd.matchMode = uint8_t(mode);
        odd.killLimit = uint16_t(kills);
        odd.timeLimitSeconds = uint16_t(seconds);
        EXPECT_FALSE(encodeAccept(odd, bytes)) << mode << " " << kills << " " << seconds;
    }
    // Back to a valid match and a fresh encode, because bytes has been through the refused encodes
    // above and the cuts need a complete message.
    accept.matchMode = 0;
    accept.killLimit = 10;
    accept.timeLimitSeconds = 0;
    ASSERT_TRUE(encodeAccept(accept, bytes));
    expectEveryCutTruncated(
        bytes,
        [](const uint8_t* d, size_t s) {
            Accept a;
            return decodeAccept(d, s, a);
        },
        "accept");

    // Starts at 1 because a reason of 0 is malformed on the wire, as the refuseZero bytes in a
    // later test show. The counter is a uint8_t, so the loop ends only while kLastRefuseReason is
    // below 255.
    for (uint8_t reason = 1; reason <= kLastRefuseReason; ++reason) {
        encodeRefuse({RefuseReason(reason), kProtocolVersion}, bytes);
        Refuse refuse;
        ASSERT_EQ(decodeRefuse(bytes.data(), bytes.size(), refuse), DecodeStatus::Ok);
        EXPECT_EQ(refuse.reason, RefuseReason(reason));
        EXPECT_STRNE(refuseReasonText(refuse.reason), "unknown reason");
    }
}

TEST(Handshake, ARequestOfAnotherVersionIsReadAsFarAsItsVersion) {
    // A later version may put anything after its version: the server still reads the version.
    const std::vector<uint8_t> later = {uint8_t(MessageKind::ConnectRequest),
                                        'S',
                                        'K',
                                        'R',
                                        'V',
                                        uint8_t(kProtocolVersion + 1),
                                        0,
                                        0xde,
                                        0xad,
                                        0xbe,
                                        0xef};
    // The first byte after the version, 0xde, would be a name length of 222 in this version's
    // layout and so be refused. The Ok below therefore shows that decoding stops at the foreign
    // version.
    ConnectRequest request;
    bool badName;
    ASSERT_EQ(decodeConnectRequest(later.data(), later.size(), request, badName), DecodeStatus::Ok);
    EXPECT_EQ(request.version, kProtocolVersion + 1);
    // With 0 of 8 places taken, fullness cannot be the cause, and the version is judged before any
    // name.
    EXPECT_EQ(admission(request, 0, 8), RefuseReason::WrongVersion);
}

// The rows spell out the layout: message kind, four magic bytes, the version with its low byte
// first, the name's length, the name. "name of 17" stops right after the length and is still
// Malformed, not Truncated, so the length is judged before the name's bytes are asked for.
TEST(Handshake, BrokenRequestsAreMalformedAndBadNamesSaySo) {
    constexpr uint8_t v = uint8_t(kProtocolVersion); // this version's requests: its checks apply
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool badName;
    } cases[] = {
        {"wrong magic", {1, 'S', 'K', 'R', 'W', v, 0, 1, 'a'}, false},
        {"not a request", {2, 'S', 'K', 'R', 'V', v, 0, 1, 'a'}, false},
        {"empty name", {1, 'S', 'K', 'R', 'V', v, 0, 0}, true},
        {"name of 17", {1, 'S', 'K', 'R', 'V', v, 0, 17}, true},
        {"control byte", {1, 'S', 'K', 'R', 'V', v, 0, 2, 'a', 27}, true},
        {"byte left over", {1, 'S', 'K', 'R', 'V', v, 0, 1, 'a', 0}, false},
    };
    for (const auto& c : cases) {
        ConnectRequest request;
        // Starts as false, so a true can only have been set by the decoder.
        bool badName = false;
        EXPECT_EQ(decodeConnectRequest(c.bytes.data(), c.bytes.size(), request, badName),
                  DecodeStatus::Malformed)
            << c.what;
        EXPECT_EQ(badName, c.badName) << c.what;
    }
    // Both are whole messages of kind, reason and a two-byte version, so the reason is what makes
    // them malformed. The 9 must stay above kLastRefuseReason; if reasons are added up to it, this
    // byte has to grow.
    const std::vector<uint8_t> refuseZero = {3, 0, 1, 0}, refuseBeyond = {3, 9, 1, 0};
    Refuse refuse;
    EXPECT_EQ(decodeRefuse(refuseZero.data(), refuseZero.size(), refuse), DecodeStatus::Malformed);
    EXPECT_EQ(decodeRefuse(refuseBeyond.data(), refuseBeyond.size(), refuse),
              DecodeStatus::Malformed);
}

TEST(Handshake, AdmissionSaysWhoComesIn) {
    ConnectRequest good;
    good.name = "Pilot";
    ConnectRequest older = good;
    older.version = kProtocolVersion - 1;
    ConnectRequest nameless;
    const struct {
        const char* what;
        // A reference, not a copy: the three requests are declared before the table and outlive
        // it.
        const ConnectRequest& request;
        size_t players, limit;
        RefuseReason expected;
    } cases[] = {
        {"a place free", good, 7, 8, RefuseReason::None},
        {"full", good, 8, 8, RefuseReason::ServerFull},
        {"another version, even when full", older, 8, 8, RefuseReason::WrongVersion},
        {"no name", nameless, 0, 8, RefuseReason::BadName},
    };
    for (const auto& c : cases)
        EXPECT_EQ(admission(c.request, c.players, c.limit), c.expected) << c.what;
}

// Gives fields different values and signs so that swapped ones show up in a comparison. The
// primary trigger follows the tick's parity, so neighbouring frames differ: 12 fires, 11 does not.
InputFrame frame(uint32_t tick, int8_t throttle = 7) {
    InputFrame f;
    f.tick = tick;
    f.throttle = throttle;
    f.strafe = -1;
    f.roll = 2;
    f.turnHorizontal = quantiseTurn(-0.0123f);
    f.turnVertical = quantiseTurn(0.05f);
    f.firePrimary = tick % 2 == 0;
    f.fireSecondary = true;
    return f;
}

TEST(InputMessage, FramesRoundTripAtTheTurnsPrecision) {
    InputMessage message;
    message.ackSnapshot = 99;
    // Newest first, each tick one below the last, and four frames, the most a message holds.
    // Throttles -10 and 10 are the ends of the range.
    message.frames = {frame(12), frame(11, -10), frame(10, 10), frame(9, 0)};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodeInput(message, bytes));
    // Ten bytes of head are the kind, the acknowledged snapshot (4), the newest tick (4) and the
    // frame count. Each frame takes 8: throttle, strafe, roll, two turns of 2 bytes and the
    // triggers. That leaves no room for the older frames' ticks, which follow from their place in
    // the list.
    EXPECT_EQ(bytes.size(), 10u + 4 * 8);
    InputMessage back;
    ASSERT_EQ(decodeInput(bytes.data(), bytes.size(), back), DecodeStatus::Ok);
    EXPECT_EQ(back.ackSnapshot, 99u);
    EXPECT_EQ(back.frames, message.frames);
    // half a step, and the float's rounding of the product
    EXPECT_NEAR(turnOf(back.frames[0].turnHorizontal), -0.0123f, kTurnStep * 0.51f);
    EXPECT_NEAR(turnOf(back.frames[0].turnVertical), 0.05f, kTurnStep * 0.51f);
    // The range is symmetric: -1 gives -32767, while -32768 is a value the decoder refuses.
    EXPECT_EQ(quantiseTurn(1.0f), 32767);
    EXPECT_EQ(quantiseTurn(-1.0f), -32767);
    expectEveryCutTruncated(
        bytes,
        [](const uint8_t* d, size_t s) {
            InputMessage m;
            return decodeInput(d, s, m);
        },
        "input");
}

// Each row breaks one rule and keeps the others; the five frames, for example, run from 9 to 5
// without a gap.
TEST(InputMessage, TheEncoderRefusesFramesOutOfRangeOrOutOfStep) {
    const struct {
        const char* what;
        std::vector<InputFrame> frames;
    } cases[] = {
        {"no frames", {}},
        {"five frames", {frame(9), frame(8), frame(7), frame(6), frame(5)}},
        {"a gap", {frame(9), frame(7)}},
        {"ascending", {frame(8), frame(9)}},
        {"down to tick 0", {frame(1), frame(0)}},
        {"throttle 11", {frame(5, 11)}},
    };
    for (const auto& c : cases) {
        InputMessage message;
        message.frames = c.frames;
        // Holds a byte beforehand so that the check for emptiness proves a refused encode clears
        // the vector.
        std::vector<uint8_t> bytes{1};
        EXPECT_FALSE(encodeInput(message, bytes)) << c.what;
        EXPECT_TRUE(bytes.empty()) << c.what;
    }
}

TEST(InputMessage, BrokenMessagesAreMalformed) {
    InputMessage message;
    message.frames = {frame(5)};
    std::vector<uint8_t> good;
    ASSERT_TRUE(encodeInput(message, good));
    const size_t frameAt = 10;
    const struct {
        const char* what;
        // The offsets follow the layout of a one-frame message. Writing 0 at offset 5 makes tick 5
        // into tick 0, as its higher bytes are zero already. 0xf5 is -11 as a signed byte, and 0
        // followed by 0x80 is -32768, low byte first. A count of 5 with one frame present must be
        // Malformed, so the count is checked before the length.
        std::vector<std::pair<size_t, uint8_t>> writes; // byte offset, new value
    } cases[] = {
        {"no frames", {{9, 0}}},
        {"five frames", {{9, 5}}},
        {"tick 0", {{5, 0}}},
        {"throttle 11", {{frameAt, 11}}},
        {"throttle -11", {{frameAt, 0xf5}}},
        {"strafe 2", {{frameAt + 1, 2}}},
        {"roll 5", {{frameAt + 2, 5}}},
        {"turn -32768", {{frameAt + 3, 0}, {frameAt + 4, 0x80}}},
        {"unknown trigger", {{frameAt + 7, 4}}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, so one row's damage does not carry over to the next.
        std::vector<uint8_t> bytes = good;
        for (const auto& [at, value] : c.writes)
            bytes[at] = value;
        InputMessage back;
        EXPECT_EQ(decodeInput(bytes.data(), bytes.size(), back), DecodeStatus::Malformed) << c.what;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    InputMessage back;
    EXPECT_EQ(decodeInput(longer.data(), longer.size(), back), DecodeStatus::Malformed);
}

GameEvent event(GameEventKind kind, uint16_t craft, uint16_t killer, uint8_t team, uint8_t reason,
                uint16_t kills, uint16_t losses, const char* name) {
    GameEvent e;
    e.kind = kind;
    // The tick comes from the craft's number: craft 1 gives 1001, or 0x03e9, which the handwritten
    // messages below carry as 0xe9, 3, 0, 0.
    e.tick = 1000 + craft;
    e.craft = craft;
    e.killer = killer;
    e.team = team;
    e.reason = reason;
    e.kills = kills;
    e.losses = losses;
    e.name = name;
    return e;
}

TEST(GameEvent, EveryKindRoundTrips) {
    // The event has a single reason byte, and its kind decides how to read it: a leave takes a
    // RefuseReason, a match end a MatchEndReason. Hence the casts.
    const uint8_t kicked = uint8_t(RefuseReason::Kicked);
    const uint8_t killLimit = uint8_t(MatchEndReason::KillLimit);
    const uint8_t timeLimit = uint8_t(MatchEndReason::TimeLimit);
    const std::vector<GameEvent> events = {
        event(GameEventKind::Join, 4, kNoCraft, 2, 0, 0, 0, "Orion"),
        event(GameEventKind::Leave, 4, kNoCraft, 0, kicked, 0, 0, ""),
        event(GameEventKind::Death, 4, 9, 0, 0, 0, 0, ""),
        event(GameEventKind::Death, 5, kNoCraft, 0, 0, 0, 0, ""),
        event(GameEventKind::Score, 9, kNoCraft, 0, 0, 3, 65535, ""),
        event(GameEventKind::MatchEnd, 0, kNoCraft, 3, killLimit, 0, 0, ""),
        event(GameEventKind::MatchEnd, 0, kNoCraft, kNoTeam, timeLimit, 0, 0, ""),
    };
    // Inside this loop the name event means the loop's variable and hides the builder function
    // above.
    for (const GameEvent& event : events) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(encodeGameEvent(event, bytes));
        GameEvent back;
        ASSERT_EQ(decodeGameEvent(bytes.data(), bytes.size(), back), DecodeStatus::Ok);
        EXPECT_TRUE(back == event) << int(event.kind);
        expectEveryCutTruncated(
            bytes,
            [](const uint8_t* d, size_t s) {
                GameEvent e;
                return decodeGameEvent(d, s, e);
            },
            "event");
    }
}

TEST(GameEvent, OutOfRangeEventsAreRefusedBothWays) {
    struct Case {
        const char* what;
        GameEvent event;
        // Written by hand because the encoder refuses to produce them: message kind 6, the event's
        // kind, four bytes of tick, then the kind's own fields. A match end carries a team and a
        // reason but no craft, so craft 1 in its rows just sets the tick. Each message is
        // complete, otherwise it would be Truncated instead.
        std::vector<uint8_t> bytes; // the same event as a message
    };
    const std::vector<Case> cases = {
        {"join on team 4",
         event(GameEventKind::Join, 1, kNoCraft, 4, 0, 0, 0, "A"),
         {6, 1, 0xe9, 3, 0, 0, 1, 0, 4, 1, 'A'}},
        {"join without a name",
         event(GameEventKind::Join, 1, kNoCraft, 0, 0, 0, 0, ""),
         {6, 1, 0xe9, 3, 0, 0, 1, 0, 0, 0}},
        {"leave for reason 9",
         event(GameEventKind::Leave, 1, kNoCraft, 0, 9, 0, 0, ""),
         {6, 2, 0xe9, 3, 0, 0, 1, 0, 9}},
        {"match end won by team 5",
         event(GameEventKind::MatchEnd, 1, kNoCraft, 5, 1, 0, 0, ""),
         {6, 5, 0xe9, 3, 0, 0, 5, 1}},
        {"match end for reason 0",
         event(GameEventKind::MatchEnd, 1, kNoCraft, 1, 0, 0, 0, ""),
         {6, 5, 0xe9, 3, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(encodeGameEvent(c.event, bytes)) << c.what;
        GameEvent back;
        EXPECT_EQ(decodeGameEvent(c.bytes.data(), c.bytes.size(), back), DecodeStatus::Malformed)
            << c.what;
    }
    // Event kinds 1 to 5 are in use, so 6 is the first unknown one. It must be Malformed though
    // nothing follows the tick; a new kind numbered 6 would need another value here.
    const std::vector<uint8_t> unknownKind = {6, 6, 1, 0, 0, 0};
    GameEvent back;
    EXPECT_EQ(decodeGameEvent(unknownKind.data(), unknownKind.size(), back),
              DecodeStatus::Malformed);
}

} // namespace
