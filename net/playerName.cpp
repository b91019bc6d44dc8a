// SPDX-License-Identifier: MIT
// playerName.cpp -- the bounded, printable names of players and servers
#include "net/playerName.h"

#include "net/protocol.h"

bool isValidPlayerName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes)
        return false;
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    for (const char c : name)
        if (c < ' ' ||
            c > '~') // control bytes, DEL and everything beyond ASCII (char may be signed)
            return false;
    return true;
}
