// SPDX-License-Identifier: MIT
// discoveryCodec_test.cpp -- the discovery query and answer on the wire: what decodes, and why
// each malformed datagram is dropped
#include "net/discovery.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the byte format of the discovery query and answer by encoding, damaging and decoding them
// in memory, with no socket. Most cases start from the one valid answer of sampleServer; the
// helpers patch, extend or rebuild its bytes, and the tables pair each result with the DropKind
// the decoder must report. The offset of the match holds only for this sample, since the nine
// letters of its name decide where the match begins. Changing the name or the layout means moving
// the offsets too.
DiscoveredServer sampleServer() {
    DiscoveredServer s;
    s.port = 26277;
    s.name = "Belt base";
    s.match = "Teams, 5 minutes";
    s.players = 3;
    s.maxPlayers = 8;
    return s;
}

// The answer of sampleServer with fields patched by byte offset. Layout: magic 0-3, kind 4,
// version 5-6, port 7-8, players 9, most 10, name length 11, name 12-20, match length 21, match.
constexpr size_t kKindAt = 4, kVersionAt = 5, kPortAt = 7, kPlayersAt = 9, kMostAt = 10,
                 kNameAt = 11, kMatchAt = 21;

// Overwrites bytes from offset at on and leaves the length as it was, so a patched answer can fail
// only for its content. patched(kPlayersAt, {9, 8}) puts 9 at offset 9 and 8 at offset 10: nine
// players for eight places. Two-byte fields are given low byte first.
Bytes patched(size_t at, std::initializer_list<uint8_t> values) {
    Bytes bytes = encodeDiscoveryAnswer(sampleServer());
    // at() throws once a patch runs past the last byte, so a wrong offset fails the test instead
    // of writing outside the vector.
    for (const uint8_t value : values)
        bytes.at(at++) = value;
    return bytes;
}

// Takes the bytes by value, so the good answer or query that a whole table shares stays as it was.
Bytes appended(Bytes bytes, std::initializer_list<uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return bytes;
}

// An answer with a name and a match of the caller's, the length bytes as given.
Bytes answerWith(uint8_t nameLength, const std::string& name, uint8_t matchLength,
                 const std::string& match) {
    Bytes bytes = encodeDiscoveryAnswer(sampleServer());
    // Keeps bytes 0 to 10, so everything before the name is still valid and a drop must come from
    // the name or the match.
    bytes.resize(kNameAt);
    // The length is written as given, not taken from the text, which lets a case make the two
    // disagree: a match length of 2 with "abc" leaves one byte over at the end.
    bytes.push_back(nameLength);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(matchLength);
    bytes.insert(bytes.end(), match.begin(), match.end());
    return bytes;
}

// Tries both ends of what an answer may carry. The full server needs 11 bytes before the name, 1 +
// 16 for the name and 1 + 48 for the match, 77 in all, and must fit both size limits below.
TEST(DiscoveryCodec, AnswersRoundTrip) {
    DiscoveredServer full = sampleServer();
    full.name = std::string(16, 'N');
    full.match = std::string(48, 'm');
    full.players = 32;
    full.maxPlayers = 32;
    // 65535 and the 1 further down are the ends of the usable port range, as the encoder refuses
    // 0. 65535 also fills both bytes of the field.
    full.port = 65535;
    DiscoveredServer empty = sampleServer();
    empty.name = "x";
    empty.match = "Free for all, 10 kills";
    empty.players = 0;
    empty.maxPlayers = 1;
    empty.port = 1;
    for (const DiscoveredServer& server : {sampleServer(), full, empty}) {
        const Bytes bytes = encodeDiscoveryAnswer(server);
        ASSERT_FALSE(bytes.empty()) << server.name;
        EXPECT_LE(bytes.size(), kMaxDiscoveryAnswerBytes);
        EXPECT_LE(bytes.size(), kDiscoveryQueryBytes) << "an answer is never longer than a query";
        DiscoveredServer back;
        back.address = "kept";
        ASSERT_TRUE(decodeDiscoveryAnswer(bytes.data(), bytes.size(), back)) << server.name;
        EXPECT_EQ(back.address, "kept") << "the address is the receiver's to fill";
        EXPECT_EQ(back.port, server.port);
        EXPECT_EQ(back.name, server.name);
        EXPECT_EQ(back.match, server.match);
        EXPECT_EQ(back.players, server.players);
        EXPECT_EQ(back.maxPlayers, server.maxPlayers);
    }
}

// The encoder refuses by returning no bytes, so whoever sends its result has to check for an empty
// vector first. Each case works on a fresh valid server, which keeps one broken field from hiding
// another.
TEST(DiscoveryCodec, EncoderRefusesBrokenFields) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The case without
        // places also sets the players to 0; otherwise it would be caught as more players than
        // places.
        void (*breakIt)(DiscoveredServer&);
    } cases[] = {
        {"no port", [](DiscoveredServer& s) { s.port = 0; }},
        {"no places", [](DiscoveredServer& s) { s.maxPlayers = 0, s.players = 0; }},
        {"more players than places", [](DiscoveredServer& s) { s.players = 9; }},
        {"empty name", [](DiscoveredServer& s) { s.name.clear(); }},
        {"long name", [](DiscoveredServer& s) { s.name = std::string(17, 'n'); }},
        {"name with a newline", [](DiscoveredServer& s) { s.name = "a\nb"; }},
        {"empty match", [](DiscoveredServer& s) { s.match.clear(); }},
        {"long match", [](DiscoveredServer& s) { s.match = std::string(49, 'm'); }},
        {"match with an escape", [](DiscoveredServer& s) { s.match = "Teams\x1b[2J"; }},
        {"match of UTF-8", [](DiscoveredServer& s) { s.match = "Lag\xc3\xa5"; }},
        {"match ending in a space", [](DiscoveredServer& s) { s.match = "Teams "; }},
    };
    for (const auto& c : cases) {
        DiscoveredServer server = sampleServer();
        c.breakIt(server);
        EXPECT_TRUE(encodeDiscoveryAnswer(server).empty()) << c.what;
    }
}

// Length is judged before content: the blocks above the limit count as Oversized whatever they
// hold. The 17-letter name makes 35 bytes and the 49-letter match 66, both below the 77 of a full
// answer, so these cases reach the check of their own field.
TEST(DiscoveryCodec, MalformedAnswersAreDroppedWithTheirReason) {
    // 38 bytes: 11 before the name, 1 + 9 for the name, 1 + 16 for the match. The cut at kNameAt +
    // 3 keeps 14 of them, so the length byte announces nine letters and only two follow.
    const Bytes good = encodeDiscoveryAnswer(sampleServer());
    const struct {
        const char* what;
        Bytes bytes;
        DropKind why;
    } cases[] = {
        {"empty", {}, DropKind::Empty},
        {"only the magic", Bytes(good.begin(), good.begin() + 4), DropKind::Truncated},
        {"header only", Bytes(good.begin(), good.begin() + kPortAt), DropKind::Truncated},
        {"cut in the name", Bytes(good.begin(), good.begin() + kNameAt + 3), DropKind::Truncated},
        {"cut before the match", Bytes(good.begin(), good.begin() + kMatchAt), DropKind::Truncated},
        {"cut in the match", Bytes(good.begin(), good.end() - 1), DropKind::Truncated},
        {"a byte left over", appended(good, {0}), DropKind::Malformed},
        {"longer than any answer", Bytes(kMaxDiscoveryAnswerBytes + 1, 0), DropKind::Oversized},
        {"a kilobyte", Bytes(1024, 0x53), DropKind::Oversized},
        {"wrong magic", patched(0, {'S', 'K', 'R', 'V'}), DropKind::Malformed},
        {"a query's kind", patched(kKindAt, {1}), DropKind::UnknownKind},
        {"an unknown kind", patched(kKindAt, {0xff}), DropKind::UnknownKind},
        {"the version before", patched(kVersionAt, {kProtocolVersion - 1, 0}),
         DropKind::WrongVersion},
        {"the version after", patched(kVersionAt, {kProtocolVersion + 1, 0}),
         DropKind::WrongVersion},
        {"game port 0", patched(kPortAt, {0, 0}), DropKind::Malformed},
        {"no places", patched(kPlayersAt, {0, 0}), DropKind::Malformed},
        {"more players than places", patched(kPlayersAt, {9, 8}), DropKind::Malformed},
        {"empty name", answerWith(0, "", 5, "Teams"), DropKind::BadName},
        {"name of 17", answerWith(17, std::string(17, 'n'), 5, "Teams"), DropKind::BadName},
        {"name with a control byte", answerWith(3, "a\x01z", 5, "Teams"), DropKind::BadName},
        {"name with a leading space", answerWith(3, " ab", 5, "Teams"), DropKind::BadName},
        {"name beyond ASCII", answerWith(2, "\xc3\xa5", 5, "Teams"), DropKind::BadName},
        {"empty match", answerWith(4, "Base", 0, ""), DropKind::Malformed},
        {"match of 49", answerWith(4, "Base", 49, std::string(49, 'm')), DropKind::Malformed},
        {"match with DEL",
         answerWith(4, "Base", 3,
                    "a\x7f"
                    "b"),
         DropKind::Malformed},
        {"match with a newline", answerWith(4, "Base", 3, "a\nb"), DropKind::Malformed},
        {"match beyond ASCII", answerWith(4, "Base", 2, "\xe2\x80"), DropKind::Malformed},
        {"match longer than its length", answerWith(4, "Base", 2, "abc"), DropKind::Malformed},
        {"a query", encodeDiscoveryQuery(), DropKind::Oversized},
    };
    for (const auto& c : cases) {
        DiscoveredServer out;
        out.name = "untouched";
        // No case expects Flood, so a decoder that returned false without setting the reason would
        // fail the comparison below.
        DropKind why = DropKind::Flood;
        EXPECT_FALSE(decodeDiscoveryAnswer(c.bytes.data(), c.bytes.size(), out, &why)) << c.what;
        // Compared as text so that a failure prints both reasons in words. The std::string makes
        // it a comparison of characters and not of pointers.
        EXPECT_EQ(dropKindName(why), std::string(dropKindName(c.why))) << c.what;
        EXPECT_EQ(out.name, "untouched") << c.what;
    }
    // Printable text is only text to the game, whatever it looks like.
    const Bytes format = answerWith(4, "%n%s", 4, "%s%n");
    // Both length bytes agree with their texts, so these 21 bytes are a whole answer and nothing
    // but the percent signs could make it fail.
    DiscoveredServer out;
    EXPECT_TRUE(decodeDiscoveryAnswer(format.data(), format.size(), out));
    // Every cut of a whole answer is truncated, never read as something else.
    for (size_t size = 1; size < good.size(); ++size) {
        // The loop begins at 1 because no bytes at all count as Empty. Below 4 bytes even the
        // magic is incomplete, and at 21 the match length is missing; either way the reason has to
        // be Truncated.
        DiscoveredServer out;
        DropKind why = DropKind::Flood;
        EXPECT_FALSE(decodeDiscoveryAnswer(good.data(), size, out, &why)) << size;
        EXPECT_EQ(why, DropKind::Truncated) << size;
    }
}

// The reasons show the order of the checks. A whole answer is shorter than a query, yet it is
// dropped as UnknownKind and not as Truncated: the kind is judged before the missing padding.
// Seven header bytes of the right kind are Truncated, and anything too long is Oversized before
// its content counts.
TEST(DiscoveryCodec, QueriesAndWhatIsNoQuery) {
    const Bytes query = encodeDiscoveryQuery();
    ASSERT_EQ(query.size(), kDiscoveryQueryBytes);
    EXPECT_TRUE(isDiscoveryQuery(query.data(), query.size()));
    // Changes one byte in a copy of the query. with(kVersionAt + 1, 1) sets the high byte of the
    // version, raising it by 256, which a comparison of the low byte alone would miss.
    auto with = [&](size_t at, uint8_t value) {
        Bytes bytes = query;
        bytes.at(at) = value;
        return bytes;
    };
    const struct {
        const char* what;
        Bytes bytes;
        DropKind why;
    } cases[] = {
        {"empty", {}, DropKind::Empty},
        {"header only", Bytes(query.begin(), query.begin() + 7), DropKind::Truncated},
        {"one byte short", Bytes(query.begin(), query.end() - 1), DropKind::Truncated},
        {"one byte long", appended(query, {0}), DropKind::Oversized},
        {"a kilobyte", Bytes(1024, 0), DropKind::Oversized},
        {"wrong magic", with(3, 0x56), DropKind::Malformed},
        {"an answer's kind", with(kKindAt, 2), DropKind::UnknownKind},
        {"another version", with(kVersionAt + 1, 1), DropKind::WrongVersion},
        {"padding not zero", with(kDiscoveryQueryBytes - 1, 1), DropKind::Malformed},
        {"an answer", encodeDiscoveryAnswer(sampleServer()), DropKind::UnknownKind},
    };
    for (const auto& c : cases) {
        DropKind why = DropKind::Flood;
        EXPECT_FALSE(isDiscoveryQuery(c.bytes.data(), c.bytes.size(), &why)) << c.what;
        EXPECT_EQ(dropKindName(why), std::string(dropKindName(c.why))) << c.what;
    }
}

// Tries the rule for match lines without a datagram around them, on both sides of the limit: 48
// characters pass, 49 do not. The tilde, 0x7e, is the last printable ASCII character.
TEST(DiscoveryCodec, MatchLines) {
    const struct {
        // A std::string because the last case has a zero byte inside: built with length 3 it keeps
        // the b, where a C string would end after the a and pass as valid.
        std::string line;
        bool valid;
    } cases[] = {
        {"Free for all, 10 kills", true},
        {"x", true},
        {std::string(48, '~'), true},
        {"", false},
        {std::string(49, 'a'), false},
        {" Teams", false},
        {"Teams ", false},
        {"a\tb", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidMatchLine(c.line), c.valid) << c.line;
}

} // namespace
