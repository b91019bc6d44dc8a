// SPDX-License-Identifier: MIT
// snapshotCodec.h -- a snapshot on the wire, whole or as its difference from a baseline
//
// Layout (little-endian): kind, sequence u32, baseline u32 (0: none, the snapshot is whole),
// serverTick u32, inputTick u32, ownCraft u16; the changed crafts (count u8, then per craft its
// id u16, a field mask u8 and the fields the mask names), the removed crafts (count u8, ids u16);
// the new shots (count u16, then per shot id, owner, weapon, the ticks since it was fired as a
// varint, its start as three varint differences from its owner's position in this snapshot (from
// 0 when the owner is not in it), velocity 3 x i16), the removed shots (count u16, ids u16). A
// craft's position goes as three varint differences from the baseline's (from 0 for a craft the
// baseline lacks), computed modulo 2^32 so that any two positions have one; its other fields whole.
// A craft the baseline lacks carries every field. Ids in every list ascend strictly.
#pragma once

#include "net/Snapshot.h"
#include "net/wireFormat.h"

#include <cstdint>
#include <vector>

// Encodes current as its difference from baseline (null: whole). False, with out empty, when
// current breaks its contract (sequence 0, ids not ascending and unique, more than kMaxCrafts or
// kMaxShots, a team beyond 3, a weapon beyond 4, an orientation component of -32768, a shot fired
// after current's tick, a baseline not older than current), or when the message would be longer
// than kMaxPacketBytes (only near the limits at once: every craft and shot new, most removed).
bool encodeSnapshot(const Snapshot& current, const Snapshot* baseline, std::vector<uint8_t>& out);

// The baseline sequence a snapshot message names, so the receiver can find it; false when the
// header is cut short or the message is not a snapshot.
bool snapshotBaseline(const uint8_t* data, size_t size, uint32_t& baseline);

// Decodes a snapshot message against baseline, which must be the snapshot the message names (null
// when it names none). Malformed when the baseline does not match what the message names, when its
// tick is before the baseline's, when a value is out of its range, when a change or removal does
// not fit the baseline, or when the result would exceed the limits. What decodes Ok keeps every
// promise encodeSnapshot asks of its input. On anything but Ok, out is unspecified.
DecodeStatus decodeSnapshot(const uint8_t* data, size_t size, const Snapshot* baseline,
                            Snapshot& out);
