// SPDX-License-Identifier: MIT
// LossyRelay.h -- a UDP relay on 127.0.0.1 between one client and a server, for tests: each
// datagram is held for a one-way delay with jitter, or lost, by a fixed seed
//
// The relay keeps its own clock, the one pump() is given (a test passes its server steps'
// time): the delay is counted on that clock, not the wall clock, so a busy machine slows the test
// down but does not change what the crafts live through. Only 127.0.0.1 is ever bound, sent to or
// taken from; a datagram from any other address is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <sys/socket.h>
#include <netinet/in.h>
#include <utility>
#include <vector>

struct RelaySettings {
    uint32_t delayMs = 50;        // one way, each direction
    uint32_t jitterMs = 10;       // each datagram's delay drawn evenly in delayMs +- jitterMs
    double loss = 0.05;           // the share of datagrams lost, each direction, drawn one by one
    uint32_t seed = 1;            // the same seed and the same traffic: the same delays and losses
    size_t queueLimit = 4096;     // datagrams held at most; more are dropped (counted as overflow)
    uint64_t lifetimeMs = 600000; // on the relay's clock: from then on it forwards nothing
};

struct RelayCounts {
    uint64_t forwarded = 0; // handed on after their delay
    uint64_t lost = 0;      // lost on purpose
    uint64_t overflow = 0;  // dropped for a full queue
    uint64_t foreign = 0;   // from an address that is not 127.0.0.1 (or not the client's)
};

class LossyRelay final {
  public:
    explicit LossyRelay(const RelaySettings& settings);
    ~LossyRelay(); // closes both sockets; what is held is dropped
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    // Listens on 127.0.0.1 (a free port: port()) for the client and forwards to 127.0.0.1:
    // serverPort. False with the system's reason in error.
    bool open(uint16_t serverPort, std::string& error);
    uint16_t port() const { return port_; } // the port a client connects to; 0 before open

    // Takes every datagram waiting on either side, stamped with nowMs (the relay's clock, never
    // going back), and sends those whose delay has run out by nowMs. False, nothing done, once
    // the lifetime is over (the sockets are then closed).
    bool pump(uint64_t nowMs);

    const RelayCounts& toServer() const { return counts_[0]; }
    const RelayCounts& toClient() const { return counts_[1]; }
    size_t held() const { return queue_.size(); }

  private:
    struct Held {
        bool toServer = false;
        std::vector<uint8_t> bytes;
    };
    void takeFrom(int socket, bool toServer, uint64_t nowMs);
    void hold(bool toServer, const uint8_t* data, size_t size, uint64_t nowMs);
    void deliverDue(uint64_t nowMs);
    double draw(); // evenly in [0, 1), from the seed
    void close();

    RelaySettings settings_;
    int clientSide_ = -1; // bound to port_, talks to the client
    int serverSide_ = -1; // connected to the server
    uint16_t port_ = 0;
    sockaddr_in client_{};
    bool haveClient_ = false;
    uint64_t state_;     // the generator's state (splitmix64)
    uint64_t order_ = 0; // datagrams held so far: ties in delivery keep their order
    std::map<std::pair<uint64_t, uint64_t>, Held> queue_; // by (due ms, order)
    RelayCounts counts_[2];                               // to the server, to the client
};
