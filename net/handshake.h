// SPDX-License-Identifier: MIT
// handshake.h -- the connect request, the server's answer, and who the server lets in
//
// Layouts: ConnectRequest: kind, magic u32, version u16, name (u8 length, bytes). Accept: kind,
// version u16, player u8, ticks per second u8, snapshots per second u8, serverTick u32, match
// mode u8, kill limit u16, time limit u16 (seconds), field seed u32, server name. Refuse: kind,
// reason u8, the server's version u16. Kind, magic and version of a connect request keep their
// places in every version of the protocol.
#pragma once

#include "net/protocol.h"
#include "net/wireFormat.h"

#include <cstdint>
#include <string>
#include <vector>

struct ConnectRequest {
    uint16_t version = kProtocolVersion;
    std::string name; // the player's name (isValidPlayerName)
};

struct Accept {
    uint8_t player = 0;          // the client's place on the server, 0 to the player limit - 1
    uint8_t ticksPerSecond = 60; // simulation steps per second
    uint8_t snapshotsPerSecond = 20;
    uint32_t serverTick = 0; // the server's step when it accepted
    std::string serverName;  // isValidPlayerName
    // The match the server runs, for the client's menu: exactly one of the limits is set.
    uint8_t matchMode = 0;         // 0 every craft for itself, 1 teams
    uint16_t killLimit = 10;       // kills that win; 0 with a time limit
    uint16_t timeLimitSeconds = 0; // seconds of a time limit; 0 with a kill limit
    uint32_t fieldSeed = 0;        // the seed of the rock field's sizes, to build the same field
};

struct Refuse {
    RefuseReason reason = RefuseReason::None;
    uint16_t serverVersion = kProtocolVersion;
};

// Encoders write the name as given; a name that is not valid is the caller's fault and makes the
// encoder return false with out empty.
bool encodeConnectRequest(const ConnectRequest& request, std::vector<uint8_t>& out);
bool encodeAccept(const Accept& accept, std::vector<uint8_t>& out);
void encodeRefuse(const Refuse& refuse, std::vector<uint8_t>& out);

// A request of another version decodes as Ok with that version and an empty name: the rest of it
// is that version's business, and the server answers WrongVersion. Malformed covers a wrong
// magic and, for this version, a bad name (BadName says which).
DecodeStatus decodeConnectRequest(const uint8_t* data, size_t size, ConnectRequest& out,
                                  bool& badName);
DecodeStatus decodeAccept(const uint8_t* data, size_t size, Accept& out);
DecodeStatus decodeRefuse(const uint8_t* data, size_t size, Refuse& out);

// The server's answer to a request that decoded: None to let the player in, or why not.
RefuseReason admission(const ConnectRequest& request, size_t playersNow, size_t playerLimit);
