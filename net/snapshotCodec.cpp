// SPDX-License-Identifier: MIT
// snapshotCodec.cpp -- snapshots as differences from what the client acknowledged
#include "net/snapshotCodec.h"

#include "net/protocol.h"

#include <algorithm>

namespace {

// Which fields of a craft a change carries.
enum CraftField : uint8_t {
    // One bit per field, so a mask is a sum: a craft whose position and speed changed carries 2 +
    // 8 = 10. These values go on the wire, so writer and reader must agree on them. A new field
    // also needs its bit in kAllFields, or readCraft refuses the mask.
    kFieldTeam = 1,
    kFieldPosition = 2,
    kFieldOrientation = 4,
    kFieldSpeed = 8,
    kFieldShield = 16,
    kFieldEnergy = 32,
    kFieldAlive = 64,
};
constexpr uint8_t kAllFields = 127;
constexpr uint8_t kWeaponTypes = 5;
constexpr uint8_t kTeams = 4;
// Made up of 2 + 2 + 1 bytes, then 1 for the age, 3 for the start and 6 for the velocity.
// readNewShots multiplies it by the count, so a value above the real minimum would turn good
// messages into Truncated ones.
constexpr size_t kShotMinimumBytes = 15; // id, owner, weapon, one-byte age and start, velocity

// a - b modulo 2^32, as the int32 the wire carries.
int32_t wrappedDifference(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b)); // two's complement: defined since C++20, and in gcc
}
// Undoes wrappedDifference even where the plain result overflows: 2147483647 - (-1) goes out as
// -2147483648, and -1 plus that gives 2147483647 again. The detour through uint32_t is needed
// because signed overflow is undefined.
int32_t wrappedSum(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}

// Compares every field but the id, which the caller has already matched. 0 means the craft is
// unchanged and stays out of the message; a craft with no earlier state gets the full mask, as
// readCraft demands.
uint8_t changedFields(const CraftState& now, const CraftState* before) {
    if (!before)
        return kAllFields;
    uint8_t mask = 0;
    mask |= now.team != before->team ? kFieldTeam : 0;
    mask |= now.position != before->position ? kFieldPosition : 0;
    mask |= now.orientation != before->orientation ? kFieldOrientation : 0;
    mask |= now.speed != before->speed ? kFieldSpeed : 0;
    mask |= now.shield != before->shield ? kFieldShield : 0;
    mask |= now.energy != before->energy ? kFieldEnergy : 0;
    mask |= now.alive != before->alive ? kFieldAlive : 0;
    return mask;
}

// Strict, so a duplicate id fails as well as a falling one. Starting at 1 lets empty and one-item
// lists pass without computing size() - 1. The order matters because the written lists inherit it
// and the reader refuses ids that do not rise.
template <typename Item> bool idsAscend(const std::vector<Item>& items) {
    for (size_t index = 1; index < items.size(); ++index)
        if (items[index - 1].id >= items[index].id)
            return false;
    return true;
}

// Shared by both directions: snapshotValid asks it of every craft to be sent, and readCraft asks
// it again once an orientation has been read. The small components run from -32767 to 32767, the
// range quantiseOrientation clamps to.
bool craftValid(const CraftState& craft) {
    return craft.team < kTeams && craft.orientation.largest < 4 &&
           std::none_of(craft.orientation.small, craft.orientation.small + 3,
                        [](int16_t v) { return v == INT16_MIN; });
}

// Velocity is int32 in memory but travels as int16, so this range check is what lets writeShot
// narrow it without changing the value.
bool shotValid(const ShotState& shot) {
    return shot.weapon < kWeaponTypes && shot.velocity.x >= INT16_MIN &&
           shot.velocity.x <= INT16_MAX && shot.velocity.y >= INT16_MIN &&
           shot.velocity.y <= INT16_MAX && shot.velocity.z >= INT16_MIN &&
           shot.velocity.z <= INT16_MAX;
}

// Runs before the first byte is written. writeShot and the list writers do no checks of their own
// and rely on the order and ranges established here.
bool snapshotValid(const Snapshot& s, const Snapshot* baseline) {
    if (s.sequence == 0 || s.crafts.size() > kMaxCrafts || s.shots.size() > kMaxShots)
        return false;
    if (baseline && baseline->sequence >= s.sequence)
        return false;
    if (!idsAscend(s.crafts) || !idsAscend(s.shots))
        return false;
    const auto firedBySnapshot = [&s](const ShotState& shot) {
        // The signed view of an unsigned difference keeps working when the tick counter wraps:
        // serverTick 2 and firedTick 4294967295 give 3, so the shot counts as fired three ticks
        // ago. It holds while the two are less than 2^31 ticks apart.
        return int32_t(s.serverTick - shot.firedTick) >= 0;
    };
    return std::all_of(s.crafts.begin(), s.crafts.end(), craftValid) &&
           std::all_of(s.shots.begin(), s.shots.end(), shotValid) &&
           std::all_of(s.shots.begin(), s.shots.end(), firedBySnapshot);
}

// The fields carry no tags of their own, so their order here must be exactly the order in which
// readCraft takes them; one field out of place shifts everything after it. Without an earlier
// state the position is measured from zero, which is also where readCraft starts a new craft.
void writeCraft(ByteWriter& writer, const CraftState& now, const CraftState* before, uint8_t mask) {
    writer.writeU16(now.id);
    writer.writeU8(mask);
    if (mask & kFieldTeam)
        writer.writeU8(now.team);
    if (mask & kFieldPosition) {
        const QuantisedVector from = before ? before->position : QuantisedVector{};
        writeDelta(writer, wrappedDifference(now.position.x, from.x));
        writeDelta(writer, wrappedDifference(now.position.y, from.y));
        writeDelta(writer, wrappedDifference(now.position.z, from.z));
    }
    if (mask & kFieldOrientation) {
        writer.writeU8(now.orientation.largest);
        for (const int16_t value : now.orientation.small)
            writer.writeI16(value);
    }
    if (mask & kFieldSpeed)
        writer.writeI16(now.speed);
    if (mask & kFieldShield)
        writer.writeI16(now.shield);
    if (mask & kFieldEnergy)
        writer.writeU16(now.energy);
    if (mask & kFieldAlive)
        writer.writeU8(now.alive ? 1 : 0);
}

void writeCrafts(ByteWriter& writer, const Snapshot& current, const Snapshot* baseline) {
    // The count goes before the entries, so the changed crafts are gathered first. The pointers
    // stay good because current is const here. Both lists keep the order of the vectors they are
    // drawn from, which gives the rising ids readRisingId insists on.
    std::vector<const CraftState*> changed;
    std::vector<uint16_t> removed;
    for (const CraftState& craft : current.crafts) {
        const CraftState* before = baseline ? baseline->findCraft(craft.id) : nullptr;
        if (changedFields(craft, before) != 0)
            changed.push_back(&craft);
    }
    // Without a baseline nothing can be removed, but the count of 0 is still written below, since
    // the reader expects one.
    if (baseline)
        for (const CraftState& craft : baseline->crafts)
            if (!current.findCraft(craft.id))
                removed.push_back(craft.id);
    writer.writeU8(uint8_t(changed.size()));
    for (const CraftState* craft : changed) {
        const CraftState* before = baseline ? baseline->findCraft(craft->id) : nullptr;
        writeCraft(writer, *craft, before, changedFields(*craft, before));
    }
    writer.writeU8(uint8_t(removed.size()));
    for (const uint16_t id : removed)
        writer.writeU16(id);
}

// Where a shot's start is measured from: its owner's place in the same snapshot (a shot starts
// at a gun of its craft, a step or two ago), or the origin when the owner is not in it.
QuantisedVector shotOrigin(const Snapshot& snapshot, uint16_t owner) {
    const CraftState* craft = snapshot.findCraft(owner);
    return craft ? craft->position : QuantisedVector{};
}

// After the id, which readNewShots takes, the fields must follow the order of readShot. The start
// is small when the owner is near: a start of 5120 and an owner at 5000 send 120.
void writeShot(ByteWriter& writer, const ShotState& shot, const Snapshot& current) {
    const QuantisedVector origin = shotOrigin(current, shot.owner);
    writer.writeU16(shot.id);
    writer.writeU16(shot.owner);
    writer.writeU8(shot.weapon);
    // Not negative, because snapshotValid has refused shots fired after serverTick; readShot
    // treats a negative age as Malformed.
    writeDelta(writer, int32_t(current.serverTick - shot.firedTick));
    writeDelta(writer, wrappedDifference(shot.start.x, origin.x));
    writeDelta(writer, wrappedDifference(shot.start.y, origin.y));
    writeDelta(writer, wrappedDifference(shot.start.z, origin.z));
    writer.writeI16(int16_t(shot.velocity.x));
    writer.writeI16(int16_t(shot.velocity.y));
    writer.writeI16(int16_t(shot.velocity.z));
}

// A shot the baseline holds with other values (its id reused) goes as removed and new.
void writeShots(ByteWriter& writer, const Snapshot& current, const Snapshot* baseline) {
    std::vector<const ShotState*> added;
    std::vector<uint16_t> removed;
    for (const ShotState& shot : current.shots) {
        const ShotState* before = baseline ? baseline->findShot(shot.id) : nullptr;
        // Must stay the exact counterpart of the removal test below. A shot with a reused id has
        // to appear in both lists; if it were only among the added, read would still find the
        // baseline's shot under that id and refuse the message.
        if (!before || *before != shot)
            added.push_back(&shot);
    }
    if (baseline)
        for (const ShotState& shot : baseline->shots) {
            const ShotState* now = current.findShot(shot.id);
            if (!now || *now != shot)
                removed.push_back(shot.id);
        }
    writer.writeU16(uint16_t(added.size()));
    for (const ShotState* shot : added)
        writeShot(writer, *shot, current);
    writer.writeU16(uint16_t(removed.size()));
    for (const uint16_t id : removed)
        writer.writeU16(id);
}

// The reading side: every read checked, every value against its range.
class SnapshotReader {
  public:
    SnapshotReader(const uint8_t* data, size_t size) : reader_(data, size) {}

    DecodeStatus read(const Snapshot* baseline, Snapshot& out);

  private:
    DecodeStatus readHeader(const Snapshot* baseline, Snapshot& out);
    DecodeStatus readCraftChanges(const Snapshot* baseline, Snapshot& out);
    DecodeStatus readCraft(const CraftState* before, CraftState& craft);
    DecodeStatus readCraftRemovals(const Snapshot* baseline, Snapshot& out);
    DecodeStatus readNewShots(std::vector<ShotState>& added, const Snapshot& out);
    DecodeStatus readShot(ShotState& shot, const Snapshot& out);
    DecodeStatus readShotRemovals(const Snapshot* baseline, std::vector<ShotState>& kept);
    DecodeStatus readIds(size_t limit, std::vector<uint16_t>& ids);
    DecodeStatus readCraftCount(uint8_t& count);
    DecodeStatus readRisingId(int& previous, uint16_t& id);

    // One cursor shared by all the methods: each goes on where the last one stopped, so the order
    // of calls is the order of the layout.
    ByteReader reader_;
};

// Builds the result in place: readHeader fills out with the baseline's crafts and shots, and the
// later stages edit those copies in wire order. After a failure the remaining stages are skipped
// and the first status is returned, with out left half built.
DecodeStatus SnapshotReader::read(const Snapshot* baseline, Snapshot& out) {
    DecodeStatus status = readHeader(baseline, out);
    if (status == DecodeStatus::Ok)
        status = readCraftChanges(baseline, out);
    if (status == DecodeStatus::Ok)
        status = readCraftRemovals(baseline, out);
    // Kept apart from out.shots because the removals come later on the wire. An id that is reused
    // stands in both lists, so its old shot must be gone before the new one is merged.
    std::vector<ShotState> added;
    if (status == DecodeStatus::Ok)
        status = readNewShots(added, out);
    if (status == DecodeStatus::Ok)
        status = readShotRemovals(baseline, out.shots);
    if (status != DecodeStatus::Ok)
        return status;
    for (const ShotState& shot : added) {
        if (out.findShot(shot.id))
            return DecodeStatus::Malformed; // new, yet still held from the baseline
        // Inserting at the lower bound keeps the ids ascending: 5 goes between 3 and 7.
        out.shots.insert(
            std::lower_bound(out.shots.begin(), out.shots.end(), shot,
                             [](const ShotState& a, const ShotState& b) { return a.id < b.id; }),
            shot);
    }
    // Needs its own test after the merge: readNewShots limits only the new ones, and those
    // together with the shots kept from the baseline can still exceed kMaxShots.
    if (out.shots.size() > kMaxShots)
        return DecodeStatus::Malformed;
    return expectEnd(reader_);
}

DecodeStatus SnapshotReader::readHeader(const Snapshot* baseline, Snapshot& out) {
    uint8_t kind;
    uint32_t named;
    if (!reader_.readU8(kind) || !reader_.readU32(out.sequence) || !reader_.readU32(named) ||
        !reader_.readU32(out.serverTick) || !reader_.readU32(out.inputTick) ||
        !reader_.readU16(out.ownCraft))
        return DecodeStatus::Truncated;
    // Looked at only after the whole header has been read, so a short message of another kind is
    // Truncated rather than Malformed. Since named must be below sequence, a snapshot can never
    // name itself or a later one.
    if (kind != uint8_t(MessageKind::Snapshot) || out.sequence == 0 || named >= out.sequence)
        return DecodeStatus::Malformed;
    // A named baseline of 0 and a null pointer must come together: a whole snapshot handed a
    // baseline is refused just like a difference handed none.
    if ((named == 0) != (baseline == nullptr) || (baseline && baseline->sequence != named))
        return DecodeStatus::Malformed; // the caller handed another baseline than the one named
    // Compared modulo 2^32, as for shots: tick 5 after tick 4294967290 gives 11 and passes. Equal
    // ticks pass too.
    if (baseline && int32_t(out.serverTick - baseline->serverTick) < 0)
        return DecodeStatus::Malformed; // a state from before the state it builds on
    // Copies, so whatever the message does not mention carries over, while the baseline itself
    // stays unchanged for the comparisons in the later stages.
    out.crafts = baseline ? baseline->crafts : std::vector<CraftState>();
    out.shots = baseline ? baseline->shots : std::vector<ShotState>();
    return DecodeStatus::Ok;
}

// The lists of changed and of removed crafts: a count of at most kMaxCrafts, then ids in rising
// order, none kNoCraft.
DecodeStatus SnapshotReader::readCraftCount(uint8_t& count) {
    if (!reader_.readU8(count))
        return DecodeStatus::Truncated;
    return count > kMaxCrafts ? DecodeStatus::Malformed : DecodeStatus::Ok;
}

DecodeStatus SnapshotReader::readRisingId(int& previous, uint16_t& id) {
    if (!reader_.readU16(id))
        return DecodeStatus::Truncated;
    // Compared as int because callers start previous at -1, which lets id 0 come first. After 7,
    // both 7 and 5 are refused.
    if (int(id) <= previous || id == kNoCraft)
        return DecodeStatus::Malformed;
    previous = id;
    return DecodeStatus::Ok;
}

DecodeStatus SnapshotReader::readCraftChanges(const Snapshot* baseline, Snapshot& out) {
    uint8_t count;
    DecodeStatus status = readCraftCount(count);
    int previous = -1;
    // If reading the count failed, the status test ends the loop before count is looked at, and
    // that status is returned at the end. A count of 0 returns Ok.
    for (uint8_t index = 0; status == DecodeStatus::Ok && index < count; ++index) {
        uint16_t id;
        status = readRisingId(previous, id);
        if (status != DecodeStatus::Ok)
            return status;
        const CraftState* before = baseline ? baseline->findCraft(id) : nullptr;
        // Starts from the baseline's values, so fields outside the mask keep them and position
        // differences are added to the right place. A craft the baseline lacks starts from the
        // defaults, and readCraft then requires every field.
        CraftState craft = before ? *before : CraftState();
        craft.id = id;
        status = readCraft(before, craft);
        if (status != DecodeStatus::Ok)
            return status;
        // The first craft whose id is not below this one: the craft itself when it is already
        // held, and otherwise the spot where inserting keeps the ids ascending.
        const auto place =
            std::lower_bound(out.crafts.begin(), out.crafts.end(), id,
                             [](const CraftState& item, uint16_t key) { return item.id < key; });
        if (place != out.crafts.end() && place->id == id)
            *place = craft;
        else if (out.crafts.size() < kMaxCrafts)
            out.crafts.insert(place, craft);
        else
            return DecodeStatus::Malformed;
    }
    return status;
}

DecodeStatus SnapshotReader::readCraft(const CraftState* before, CraftState& craft) {
    uint8_t mask;
    if (!reader_.readU8(mask))
        return DecodeStatus::Truncated;
    // An empty mask is refused because writeCrafts leaves unchanged crafts out. A craft without an
    // earlier state must send all its fields, or defaults would pass for real values: mask 10 is
    // fine for a craft of the baseline and Malformed for a new one.
    if (mask == 0 || (mask & ~kAllFields) || (!before && mask != kAllFields))
        return DecodeStatus::Malformed;
    if (mask & kFieldTeam) {
        if (!reader_.readU8(craft.team))
            return DecodeStatus::Truncated;
        if (craft.team >= kTeams)
            return DecodeStatus::Malformed;
    }
    if (mask & kFieldPosition) {
        // The pointers let one loop take x, y and z in the order writeCraft sends them. Each axis
        // already holds the value the difference was taken from, so it is added in place.
        int32_t* axes[3] = {&craft.position.x, &craft.position.y, &craft.position.z};
        for (int32_t* axis : axes) {
            int32_t delta;
            bool malformed;
            if (!readDelta(reader_, delta, malformed))
                return malformed ? DecodeStatus::Malformed : DecodeStatus::Truncated;
            *axis = wrappedSum(*axis, delta);
        }
    }
    if (mask & kFieldOrientation) {
        if (!reader_.readU8(craft.orientation.largest))
            return DecodeStatus::Truncated;
        for (int16_t& value : craft.orientation.small)
            if (!readI16(reader_, value))
                return DecodeStatus::Truncated;
        // Waits until all of the orientation is in, since it checks the index and the three
        // components together.
        if (!craftValid(craft))
            return DecodeStatus::Malformed;
    }
    if ((mask & kFieldSpeed) && !readI16(reader_, craft.speed))
        return DecodeStatus::Truncated;
    if ((mask & kFieldShield) && !readI16(reader_, craft.shield))
        return DecodeStatus::Truncated;
    if ((mask & kFieldEnergy) && !reader_.readU16(craft.energy))
        return DecodeStatus::Truncated;
    if (mask & kFieldAlive) {
        uint8_t alive;
        if (!reader_.readU8(alive))
            return DecodeStatus::Truncated;
        // Only 0 and 1 are accepted, the two values writeCraft sends.
        if (alive > 1)
            return DecodeStatus::Malformed;
        craft.alive = alive == 1;
    }
    return DecodeStatus::Ok;
}

DecodeStatus SnapshotReader::readIds(size_t limit, std::vector<uint16_t>& ids) {
    uint16_t count;
    if (!reader_.readU16(count))
        return DecodeStatus::Truncated;
    if (count > limit)
        return DecodeStatus::Malformed;
    // Two bytes an id: a count of 300 with 500 bytes left is refused here.
    if (size_t(count) * 2 > reader_.remaining())
        return DecodeStatus::Truncated; // checked before anything is allocated
    ids.resize(count);
    // The size check above already covers these reads, so their results are not tested.
    for (uint16_t& id : ids)
        reader_.readU16(id);
    // Strictly rising ids rule out duplicates, and the single pass in readShotRemovals depends on
    // them.
    for (size_t index = 1; index < ids.size(); ++index)
        if (ids[index - 1] >= ids[index])
            return DecodeStatus::Malformed;
    return DecodeStatus::Ok;
}

DecodeStatus SnapshotReader::readCraftRemovals(const Snapshot* baseline, Snapshot& out) {
    uint8_t count;
    DecodeStatus status = readCraftCount(count);
    int previous = -1;
    for (uint8_t index = 0; status == DecodeStatus::Ok && index < count; ++index) {
        uint16_t id;
        // Rising ids also mean none is removed twice. As out began as a copy of the baseline and
        // the change stage only replaces or inserts, each baseline craft not yet removed is still
        // in out; that is why the result of out.findCraft can be dereferenced below and find_if
        // has a craft to erase.
        status = readRisingId(previous, id);
        if (status != DecodeStatus::Ok)
            return status;
        // Only a craft of the baseline can go, and not one this message has just changed.
        if (!baseline || !baseline->findCraft(id) || *out.findCraft(id) != *baseline->findCraft(id))
            return DecodeStatus::Malformed;
        out.crafts.erase(std::find_if(out.crafts.begin(), out.crafts.end(),
                                      [id](const CraftState& craft) { return craft.id == id; }));
    }
    return status;
}

// The crafts of out are complete when the shots are read: a shot's start is measured from its
// owner's place among them.
DecodeStatus SnapshotReader::readShot(ShotState& shot, const Snapshot& out) {
    int32_t age;
    int32_t start[3];
    int16_t velocity[3];
    bool malformed = false;
    // The id has already been read by readNewShots, so the owner comes first here.
    if (!reader_.readU16(shot.owner) || !reader_.readU8(shot.weapon))
        return DecodeStatus::Truncated;
    for (int32_t* value : {&age, &start[0], &start[1], &start[2]})
        if (!readDelta(reader_, *value, malformed))
            return malformed ? DecodeStatus::Malformed : DecodeStatus::Truncated;
    if (!readI16(reader_, velocity[0]) || !readI16(reader_, velocity[1]) ||
        !readI16(reader_, velocity[2]))
        return DecodeStatus::Truncated;
    if (shot.weapon >= kWeaponTypes || age < 0)
        return DecodeStatus::Malformed; // a shot fired after the tick of the snapshot
    const QuantisedVector origin = shotOrigin(out, shot.owner);
    // Unsigned subtraction undoes the age across a wrap of the counter: serverTick 2 and age 3
    // give 4294967295.
    shot.firedTick = out.serverTick - uint32_t(age);
    shot.start = {wrappedSum(origin.x, start[0]), wrappedSum(origin.y, start[1]),
                  wrappedSum(origin.z, start[2])};
    shot.velocity = {velocity[0], velocity[1], velocity[2]};
    return DecodeStatus::Ok;
}

DecodeStatus SnapshotReader::readNewShots(std::vector<ShotState>& added, const Snapshot& out) {
    uint16_t count;
    if (!reader_.readU16(count))
        return DecodeStatus::Truncated;
    if (count > kMaxShots)
        return DecodeStatus::Malformed;
    // Ten shots need at least 150 bytes. This is only a lower bound, as longer varints can still
    // run out later, so the reads in readShot are checked one by one.
    if (size_t(count) * kShotMinimumBytes > reader_.remaining())
        return DecodeStatus::Truncated; // checked before anything is allocated
    added.resize(count);
    int previous = -1;
    for (ShotState& shot : added) {
        if (!reader_.readU16(shot.id))
            return DecodeStatus::Truncated;
        // Tested here rather than through readRisingId, which would also refuse kNoCraft, a value
        // with no special meaning for a shot's id.
        if (int(shot.id) <= previous)
            return DecodeStatus::Malformed;
        previous = shot.id;
        const DecodeStatus status = readShot(shot, out);
        if (status != DecodeStatus::Ok)
            return status;
    }
    return DecodeStatus::Ok;
}

DecodeStatus SnapshotReader::readShotRemovals(const Snapshot* baseline,
                                              std::vector<ShotState>& kept) {
    std::vector<uint16_t> ids;
    const DecodeStatus status = readIds(kMaxShots, ids);
    if (status != DecodeStatus::Ok)
        return status;
    // At this point kept still holds exactly the baseline's shots, so an id found in the baseline
    // is certain to be dropped by the pass below.
    for (const uint16_t id : ids) {
        if (!baseline || !baseline->findShot(id))
            return DecodeStatus::Malformed; // only a shot of the baseline can go
    }
    // Both lists ascend: one pass keeps what is not removed.
    std::vector<ShotState> rest;
    rest.reserve(kept.size());
    size_t next = 0;
    for (const ShotState& shot : kept) {
        // With shots 2, 5, 9 and ids 5, 9: shot 2 is below 5 and is kept, 5 matches and is
        // skipped, then next moves on to 9, which matches too. Only 2 remains, and the order is
        // unchanged.
        while (next < ids.size() && ids[next] < shot.id)
            ++next;
        if (next < ids.size() && ids[next] == shot.id)
            continue;
        rest.push_back(shot);
    }
    kept.swap(rest);
    return DecodeStatus::Ok;
}

} // namespace

// Clears out first and fills it only at the very end, so both failures, a snapshot that breaks the
// rules and a message that does not fit, leave it empty.
bool encodeSnapshot(const Snapshot& current, const Snapshot* baseline, std::vector<uint8_t>& out) {
    out.clear();
    if (!snapshotValid(current, baseline))
        return false;
    ByteWriter writer(kMaxPacketBytes);
    writer.writeU8(uint8_t(MessageKind::Snapshot));
    writer.writeU32(current.sequence);
    // 0 can stand for "no baseline" because snapshotValid refuses a snapshot with sequence 0.
    writer.writeU32(baseline ? baseline->sequence : 0);
    writer.writeU32(current.serverTick);
    writer.writeU32(current.inputTick);
    writer.writeU16(current.ownCraft);
    // Crafts must go before shots: the reader can place a shot only once its owner's position in
    // this snapshot is known.
    writeCrafts(writer, current, baseline);
    writeShots(writer, current, baseline);
    if (writer.failed())
        return false;
    out = writer.take();
    return true;
}

// Reads just the first nine bytes, the kind and two u32, and stops at a wrong kind. It checks
// nothing else, so true does not mean the message will decode; that is left to decodeSnapshot once
// the caller has found the baseline.
bool snapshotBaseline(const uint8_t* data, size_t size, uint32_t& baseline) {
    ByteReader reader(data, size);
    uint8_t kind;
    uint32_t sequence;
    return reader.readU8(kind) && kind == uint8_t(MessageKind::Snapshot) &&
           reader.readU32(sequence) && reader.readU32(baseline);
}

DecodeStatus decodeSnapshot(const uint8_t* data, size_t size, const Snapshot* baseline,
                            Snapshot& out) {
    // Resets out before anything is read, so out must not be the same object as the baseline,
    // which would be wiped before readHeader could compare or copy it.
    out = Snapshot();
    return SnapshotReader(data, size).read(baseline, out);
}
