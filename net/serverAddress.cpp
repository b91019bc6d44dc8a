// SPDX-License-Identifier: MIT
// serverAddress.cpp -- a server's address checked before it reaches the resolver
#include "net/serverAddress.h"

#include <cctype>

namespace {

// Splits a typed address at its first colon and checks the name and the port digits separately.
// Host and port are written only after both pass, so a refused text changes neither.
bool hostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

} // namespace

bool parseServerAddress(const std::string& text, uint16_t defaultPort, std::string& host,
                        uint16_t& port) {
    const size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    if (name.empty() || name.size() > 253)
        return false;
    for (char c : name)
        if (!hostCharacter(c))
            return false;
    uint32_t number = defaultPort;
    if (colon != std::string::npos) {
        // Holds everything after the first colon, so a second colon, as in "a:1:2", fails the
        // digit test below.
        const std::string digits = text.substr(colon + 1);
        if (digits.empty() || digits.size() > 5)
            return false;
        // At most five digits keep this within 99999, so it cannot overflow before the range
        // check.
        number = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            number = number * 10 + uint32_t(c - '0');
        }
        if (number < 1 || number > 65535)
            return false;
    }
    host = name;
    port = uint16_t(number);
    return true;
}
