// SPDX-License-Identifier: MIT
// Snapshot.h -- the state a server sends: every craft and every shot in flight at one tick, in the
// quantised numbers of the wire (quantise.h), so that sender and receiver hold the same values
#pragma once

#include "net/protocol.h"
#include "net/quantise.h"
#include "scene/Quaternion.h"
#include "scene/Vector3.h"

#include <cstdint>
#include <vector>

// One craft as the wire carries it.
struct CraftState {
    uint16_t id = 0;  // the server's number for the craft, unique while it lives; not kNoCraft
    uint8_t team = 0; // 0 to 3
    QuantisedVector position;
    QuantisedOrientation orientation;
    int16_t speed = 0;   // kSpeedStep units
    int16_t shield = 0;  // kShieldStep units; a server sends a player only its own craft's
    uint16_t energy = 0; // kEnergyStep units; likewise
    bool alive = true;

    bool operator==(const CraftState& o) const;
    bool operator!=(const CraftState& o) const { return !(*this == o); }
};

// A craft in floats, as the simulation holds it.
struct CraftSample {
    uint16_t id = 0;
    int team = 0;
    Vector3 position;       // world units
    Quaternion orientation; // unit
    float speed = 0;        // world units per second along forward
    float shield = 0;
    float energy = 0;
    bool alive = true;
};

CraftState quantiseCraft(const CraftSample& sample); // team clamped to 0..3
CraftSample craftSampleOf(const CraftState& state);

// A shot never changes after it is fired (it flies straight at one velocity), so it is sent once,
// when it first appears, and then only named when it is gone. Its place at a later tick is
// positionOf(start) + velocityOf(velocity) * (tick - firedTick) / ticks per second.
struct ShotState {
    uint16_t id = 0;    // the server's number for the shot, unique while it flies
    uint16_t owner = 0; // the craft that fired it (kNoCraft when it is gone)
    uint8_t weapon = 0; // weapon type, 0 to 4
    uint32_t firedTick = 0;
    QuantisedVector start;    // position at firedTick, kPositionStep units
    QuantisedVector velocity; // kVelocityStep units, each within int16

    bool operator==(const ShotState& o) const;
    bool operator!=(const ShotState& o) const { return !(*this == o); }
};

struct Snapshot {
    uint32_t sequence = 0;          // numbered per client from 1; 0 is never a snapshot
    uint32_t serverTick = 0;        // the simulation step this state is of
    uint32_t inputTick = 0;         // the newest input tick of this client the server had applied
    uint16_t ownCraft = kNoCraft;   // the craft this client flies, kNoCraft when none
    std::vector<CraftState> crafts; // ids ascending, unique, at most kMaxCrafts
    std::vector<ShotState> shots;   // ids ascending, unique, at most kMaxShots

    const CraftState* findCraft(uint16_t id) const; // null when there is none with that id
    const ShotState* findShot(uint16_t id) const;
};

// Sorts the crafts and the shots by id, as the encoder needs them. Ids must already be unique.
void sortById(Snapshot& snapshot);
