// SPDX-License-Identifier: MIT
// snapshotCodec_test.cpp -- snapshots whole and as deltas: what is decoded is what was encoded,
// a delta carries only what changed, and every kind of broken message is refused
#include "net/protocol.h"
#include "net/snapshotCodec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds small snapshots, encodes them whole or against a baseline, and checks that decoding gives
// back the same state, that deltas stay small, and that bad input is refused on both sides. The
// builders quantise their values first, so decoded states can be compared exactly, without
// tolerances. kBaseline, with sequence 7, is the shared older state; a snapshot encoded against it
// needs a higher sequence. The later tests damage good bytes or swap the baseline to reach the
// decoder's refusals.
CraftState craft(uint16_t id, float x, float shield = 100, bool alive = true, int team = 1) {
    CraftSample sample;
    sample.id = id;
    sample.team = team;
    sample.position = {x, 2.5f, -3.25f};
    sample.orientation = {0, 0.6f, 0, 0.8f};
    sample.speed = 4.5f;
    sample.shield = shield;
    sample.energy = 73.5f;
    sample.alive = alive;
    return quantiseCraft(sample);
}

ShotState shot(uint16_t id, uint16_t owner, uint32_t firedTick) {
    ShotState s;
    s.id = id;
    s.owner = owner;
    s.weapon = 3;
    s.firedTick = firedTick;
    s.start = quantisePosition({-52.f, float(id), 7.f});
    s.velocity = quantiseVelocity({66.f, 0, -6.f});
    return s;
}

// The ticks follow from the sequence: 7 gives server tick 621 and 8 gives 624. Shots passed in
// must have been fired no later than that, or the encoder refuses the snapshot.
Snapshot snapshot(uint32_t sequence, std::vector<CraftState> crafts,
                  std::vector<ShotState> shots = {}) {
    Snapshot s;
    s.sequence = sequence;
    s.serverTick = 600 + sequence * 3;
    s.inputTick = 40 + sequence;
    s.ownCraft = 2;
    s.crafts = std::move(crafts);
    s.shots = std::move(shots);
    return s;
}

void expectSame(const Snapshot& a, const Snapshot& b, const std::string& what) {
    EXPECT_EQ(a.sequence, b.sequence) << what;
    EXPECT_EQ(a.serverTick, b.serverTick) << what;
    EXPECT_EQ(a.inputTick, b.inputTick) << what;
    EXPECT_EQ(a.ownCraft, b.ownCraft) << what;
    EXPECT_EQ(a.crafts, b.crafts) << what;
    EXPECT_EQ(a.shots, b.shots) << what;
}

// EXPECT_TRUE is used because a fatal ASSERT cannot stand in a function that returns a value;
// after a failure the caller goes on with whatever bytes holds.
std::vector<uint8_t> encoded(const Snapshot& current, const Snapshot* baseline) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encodeSnapshot(current, baseline, bytes));
    return bytes;
}

const Snapshot kBaseline = snapshot(7, {craft(1, -55), craft(2, 10), craft(5, 30, 40, false)},
                                    {shot(3, 1, 610), shot(9, 2, 615)});

TEST(SnapshotCodec, DeltasAgainstABaselineDecodeToTheWholeState) {
    struct Case {
        const char* what;
        Snapshot current;
    } cases[] = {
        {"nothing changed", snapshot(8, kBaseline.crafts, kBaseline.shots)},
        {"one craft moved",
         snapshot(8, {craft(1, -54.9f), craft(2, 10), craft(5, 30, 40, false)}, kBaseline.shots)},
        {"one craft died",
         snapshot(8, {craft(1, -55), craft(2, 10, -1, false), craft(5, 30, 40, false)},
                  kBaseline.shots)},
        {"a craft joined and one left",
         snapshot(8, {craft(1, -55), craft(2, 10), craft(7, 1e5f, 100, true, 3)}, kBaseline.shots)},
        {"every craft gone", snapshot(8, {}, kBaseline.shots)},
        {"a shot spent, one fired",
         snapshot(8, kBaseline.crafts, {shot(3, 1, 610), shot(4, 5, 621)})},
        {"a shot's number used again",
         snapshot(8, kBaseline.crafts, {shot(3, 1, 620), shot(9, 2, 615)})},
        {"a jump across the field", snapshot(20, {craft(1, 2e6f), craft(2, -2e6f)}, {})},
    };
    for (const Case& c : cases) {
        // Each state must survive both as a whole message and as a delta. The cast gives both list
        // elements the same pointer type, which the braced list needs.
        for (const Snapshot* baseline : {static_cast<const Snapshot*>(nullptr), &kBaseline}) {
            const std::vector<uint8_t> bytes = encoded(c.current, baseline);
            Snapshot decoded;
            ASSERT_EQ(decodeSnapshot(bytes.data(), bytes.size(), baseline, decoded),
                      DecodeStatus::Ok)
                << c.what;
            expectSame(decoded, c.current, c.what);
        }
    }
}

TEST(SnapshotCodec, ADeltaCarriesOnlyWhatChanged) {
    // The header is 19 bytes, and the four list counts add 6, so a delta with no changes takes 25
    // bytes whatever the number of crafts.
    const size_t header = 1 + 4 + 4 + 4 + 4 + 2;
    const size_t emptyLists = 1 + 1 + 2 + 2;
    const Snapshot same = snapshot(8, kBaseline.crafts, kBaseline.shots);
    EXPECT_EQ(encoded(same, &kBaseline).size(), header + emptyLists);

    // A small move: id, mask and three one-byte differences.
    const Snapshot moved =
        snapshot(8, {craft(1, -54.99f), craft(2, 10), craft(5, 30, 40, false)}, kBaseline.shots);
    // The move from -55 to -54.99 is kept tiny so that each axis difference fits in one byte: 25 +
    // 2 + 1 + 3 = 31 bytes.
    EXPECT_EQ(encoded(moved, &kBaseline).size(), header + emptyLists + 2 + 1 + 3);

    const size_t whole = encoded(same, nullptr).size();
    EXPECT_GT(whole, 3 * 20 + 2 * 24); // every craft and shot in full
}

TEST(SnapshotCodec, TheEncoderRefusesWhatBreaksItsContract) {
    Snapshot unsorted = snapshot(8, {craft(2, 0), craft(1, 0)});
    Snapshot duplicate = snapshot(8, {craft(1, 0), craft(1, 0)});
    Snapshot badTeam = snapshot(8, {craft(1, 0)});
    badTeam.crafts[0].team = 4;
    Snapshot badWeapon = snapshot(8, {}, {shot(1, 1, 600)});
    badWeapon.shots[0].weapon = 5;
    // Sequence 8 stands at server tick 624, so a shot fired at 700 lies in its future.
    Snapshot future = snapshot(8, {}, {shot(1, 1, 700)});
    Snapshot tooMany = snapshot(8, {});
    // The <= is deliberate: ids 0 to kMaxCrafts make one craft too many.
    for (uint16_t id = 0; id <= kMaxCrafts; ++id)
        tooMany.crafts.push_back(craft(id, 0));
    Snapshot unnumbered = snapshot(0, {});
    // Sequence 7 equals the baseline's own, which shows that equal is refused as well as older.
    Snapshot olderThanBaseline = snapshot(7, {});
    struct Case {
        const char* what;
        const Snapshot& current;
        const Snapshot* baseline;
    } cases[] = {
        {"ids not ascending", unsorted, nullptr},
        {"ids twice", duplicate, nullptr},
        {"team 4", badTeam, nullptr},
        {"weapon 5", badWeapon, nullptr},
        {"shot fired later", future, nullptr},
        {"33 crafts", tooMany, nullptr},
        {"sequence 0", unnumbered, nullptr},
        {"baseline not older", olderThanBaseline, &kBaseline},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so the check below proves that a refusal empties the buffer and does
        // not merely leave it alone.
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_FALSE(encodeSnapshot(c.current, c.baseline, bytes)) << c.what;
        EXPECT_TRUE(bytes.empty()) << c.what;
    }
}

TEST(SnapshotCodec, EveryCutOfAMessageIsTruncatedNeverDecoded) {
    const Snapshot current =
        snapshot(8, {craft(1, -54), craft(6, 3)}, {shot(3, 1, 610), shot(12, 6, 622)});
    for (const Snapshot* baseline : {static_cast<const Snapshot*>(nullptr), &kBaseline}) {
        const std::vector<uint8_t> bytes = encoded(current, baseline);
        // Runs from no bytes at all to one byte short. Each cut must report Truncated, not
        // Malformed, so callers can tell the two apart.
        for (size_t size = 0; size < bytes.size(); ++size) {
            Snapshot decoded;
            EXPECT_EQ(decodeSnapshot(bytes.data(), size, baseline, decoded),
                      DecodeStatus::Truncated)
                << size << " of " << bytes.size() << " bytes";
        }
    }
}

// A whole snapshot of one craft, byte by byte, so each case below can break one field.
std::vector<uint8_t> oneCraftMessage() {
    return encoded(snapshot(8, {craft(1, 0.5f)}), nullptr);
}
// Offsets into oneCraftMessage: the craft count at 19, the id at 20 and 21, the mask at 22 and the
// team at 23. They have to move with the header's layout.
constexpr size_t kCraftCount = 19; // header
constexpr size_t kMaskAt = kCraftCount + 1 + 2;
constexpr size_t kTeamAt = kMaskAt + 1;

TEST(SnapshotCodec, BrokenMessagesAreMalformed) {
    const std::vector<uint8_t> good = oneCraftMessage();
    Snapshot probe;
    ASSERT_EQ(decodeSnapshot(good.data(), good.size(), nullptr, probe), DecodeStatus::Ok);
    // Confirms that the offset still points at the count, before the cases below write over bytes
    // found from it.
    ASSERT_EQ(good[kCraftCount], 1);

    // Numbers go low byte first, so {8, 0, 0, 0} is the message's own sequence. Mask 0x7e drops
    // the lowest field bit and 0xff sets the highest. With 33 crafts claimed but one present, the
    // answer must still be Malformed, not Truncated.
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes; // written over the good message from at
        bool append = false;        // added at the end instead
    } cases[] = {
        {"not a snapshot", 0, {uint8_t(MessageKind::Input)}},
        {"sequence 0", 1, {0, 0, 0, 0}},
        {"names itself as baseline", 5, {8, 0, 0, 0}},
        {"names a baseline it is not given", 5, {3, 0, 0, 0}},
        {"33 crafts", kCraftCount, {33}},
        {"a new craft without every field", kMaskAt, {0x7e}},
        {"an unknown field", kMaskAt, {0xff}},
        {"team 4", kTeamAt, {4}},
        {"a byte left over", 0, {0}, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.append)
            bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        else
            std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + long(c.at));
        Snapshot decoded;
        EXPECT_EQ(decodeSnapshot(bytes.data(), bytes.size(), nullptr, decoded),
                  DecodeStatus::Malformed)
            << c.what;
    }
}

TEST(SnapshotCodec, DeltasThatDoNotFitTheirBaselineAreMalformed) {
    // Built against one baseline, decoded against another of the same number.
    const Snapshot other = snapshot(7, {craft(1, -55)}, {});
    const Snapshot removesCraft2 = snapshot(8, {craft(1, -55)}, kBaseline.shots);
    const Snapshot removesShot9 = snapshot(8, kBaseline.crafts, {shot(3, 1, 610)});
    // Only x changes for craft 5, so the delta leaves out its other fields, and a baseline without
    // that craft has nothing to fill them from.
    const Snapshot changesCraft5 =
        snapshot(8, {craft(1, -55), craft(2, 10), craft(5, 31, 40, false)}, kBaseline.shots);
    const Snapshot addsShot3Again = snapshot(8, {}, {shot(3, 1, 611)});
    const Snapshot baseWithShot3 = snapshot(7, {}, {shot(3, 1, 611)});
    Snapshot earlier = snapshot(8, kBaseline.crafts, {});
    // The sequence still rises from 7 to 8 while the tick falls from 621 to 620. The encoder
    // accepts this, so the refusal must come from the decoder.
    earlier.serverTick = kBaseline.serverTick - 1;
    struct Case {
        const char* what;
        const Snapshot& current;
        // The temporary snapshot(7, {}, {}) bound here lives as long as cases because Case is an
        // aggregate initialised with braces; with a constructor taking references it would dangle.
        const Snapshot& encodedAgainst;
        const Snapshot& decodedAgainst;
    } cases[] = {
        {"removes a craft the baseline lacks", removesCraft2, kBaseline, other},
        {"removes a shot the baseline lacks", removesShot9, kBaseline, other},
        {"changes a craft the baseline lacks, partly", changesCraft5, kBaseline, other},
        {"adds a shot the baseline still holds", addsShot3Again, snapshot(7, {}, {}),
         baseWithShot3},
        {"is of a tick before its baseline's", earlier, kBaseline, kBaseline},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = encoded(c.current, &c.encodedAgainst);
        Snapshot decoded;
        EXPECT_EQ(decodeSnapshot(bytes.data(), bytes.size(), &c.decodedAgainst, decoded),
                  DecodeStatus::Malformed)
            << c.what;
    }
}

TEST(SnapshotCodec, TheBaselineNamedIsReadFromTheHeader) {
    const std::vector<uint8_t> bytes =
        encoded(snapshot(8, kBaseline.crafts, kBaseline.shots), &kBaseline);
    uint32_t named = 0;
    ASSERT_TRUE(snapshotBaseline(bytes.data(), bytes.size(), named));
    EXPECT_EQ(named, 7u);
    // The baseline's number fills bytes 5 to 8, so 8 bytes stop one short of it.
    EXPECT_FALSE(snapshotBaseline(bytes.data(), 8, named));
}

} // namespace
