// SPDX-License-Identifier: MIT
// GameEvent.h -- what happens in a match that every client must learn, sent on the reliable
// channel in the order it happened
//
// Layout: kind, event kind u8, tick u32, then per kind: Join: craft u16, team u8, name. Leave:
// craft u16, reason u8. Death: craft u16, killer u16. Score: craft u16, kills u16, losses u16.
// MatchEnd: winning team u8 (kNoTeam for a draw), reason u8.
#pragma once

#include "net/wireFormat.h"

#include <cstdint>
#include <string>
#include <vector>

enum class GameEventKind : uint8_t { Join = 1, Leave = 2, Death = 3, Score = 4, MatchEnd = 5 };

enum class MatchEndReason : uint8_t { KillLimit = 1, TimeLimit = 2, ServerStopped = 3 };

constexpr uint8_t kNoTeam = 0xff;

// One event; each kind uses the fields its line names and leaves the others at their defaults.
struct GameEvent {
    GameEventKind kind = GameEventKind::Join;
    uint32_t tick = 0;        // the server's step it happened in
    uint16_t craft = 0;       // Join, Leave: the player's craft; Death: who died; Score: whose
    uint16_t killer = 0xffff; // Death: the craft whose shot killed, kNoCraft for none (a rock)
    uint8_t team = 0;         // Join: 0 to 3; MatchEnd: the winner, or kNoTeam for a draw
    uint8_t reason = 0;       // Leave: a RefuseReason value (None: left); MatchEnd: its reason
    uint16_t kills = 0;       // Score
    uint16_t losses = 0;      // Score
    std::string name;         // Join: the player's name (isValidPlayerName)

    bool operator==(const GameEvent& o) const;
};

// False, out empty, for an event that breaks its line's ranges.
bool encodeGameEvent(const GameEvent& event, std::vector<uint8_t>& out);
DecodeStatus decodeGameEvent(const uint8_t* data, size_t size, GameEvent& out);
