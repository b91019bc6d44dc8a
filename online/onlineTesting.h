// SPDX-License-Identifier: MIT
// onlineTesting.h -- what the client's tests set beside the game's own calls: the clock the other
// crafts' interpolation reads, and a fresh start between two joins. The game calls neither.
#pragma once

#include <cstdint>

// The clock (milliseconds, monotonic) that times the snapshots' arrivals and the other crafts'
// place between them; null puts back the platform's monotonicMs.
void setOnlineClock(uint64_t (*nowMs)());

// Leaves the server, if joined, and forgets everything taken from it, as before joinServer.
void resetOnline();

// The server tick of the newest snapshot taken, 0 before any.
uint32_t onlineNewestSnapshotTick();
