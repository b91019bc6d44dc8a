// SPDX-License-Identifier: MIT
// enetLibrary.h -- ENet set up once for the process, with its allocations counted
#pragma once

#include <cstddef>
#include <cstdint>

// Initialises ENet on the first call (later calls only answer); ENet's memory then goes through
// counting wrappers of malloc and free. False when ENet cannot be initialised.
bool initialiseEnet();

// Bytes ENet holds at this moment: hosts, peers, packets, queued commands.
size_t enetLiveBytes();

// A clock in milliseconds that never steps back, for timeouts and rate limits.
uint64_t monotonicMs();

struct _ENetPeer; // ENet's peer (enet/enet.h), only pointed to here

// Queues bytes for peer on channel: reliable on kChannelEvents, unreliable and sequenced on
// kChannelState. False when ENet cannot take the packet.
bool sendToPeer(_ENetPeer* peer, uint8_t channel, const uint8_t* bytes, size_t size);
