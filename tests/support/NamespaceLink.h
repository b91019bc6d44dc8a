// SPDX-License-Identifier: MIT
// NamespaceLink.h -- two network namespaces that one test makes for itself, a server side and a
// client side, joined by one Ethernet link whose every frame, each way, crosses a wirefilter that
// delays it (with jitter) or loses it
//
// Each side has a tap device on a VDE hub (vde_switch) of its own; the wirefilter joins the two
// hubs. The two sides' addresses (serverAddress, clientAddress) are on that link alone: neither
// namespace has another interface than the link and its own loopback, so nothing sent in them can
// reach any other host. A thread enters a side (Inside) to make its sockets there: a socket stays
// in the namespace it was made in, whichever the thread is in later.
//
// Everything made is removed when the link ends, and also when the test process dies however it
// dies: the programs are tied to the test's life (their standard input is a pipe the test holds,
// and the kernel kills them with the test's thread), and a guard in a session of its own deletes
// the namespaces and the socket folder once that pipe closes.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct LinkSettings {
    uint32_t delayMs = 100; // added to every frame, one way, each direction
    uint32_t jitterMs = 20; // each frame's delay drawn evenly in delayMs +- jitterMs
    double lossPercent = 2; // the share of frames lost, each direction
};

class NamespaceLink final {
  public:
    enum class Side { Server, Client };
    enum class Opened { Ready, Unavailable, Failed };

    // Moves the calling thread into one side's namespace for its lifetime, then back into the
    // one it was in. ok() is false (the thread stays where it was) when setns(2) refused.
    class Inside final {
      public:
        Inside(const NamespaceLink& link, Side side);
        ~Inside();
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;
        bool ok() const { return entered_; }

      private:
        int home_ = -1; // the thread's namespace before
        bool entered_ = false;
    };

    explicit NamespaceLink(const LinkSettings& settings);
    ~NamespaceLink(); // every program ended, both namespaces and the socket folder removed
    NamespaceLink(const NamespaceLink&) = delete;
    NamespaceLink& operator=(const NamespaceLink&) = delete;

    // Makes the namespaces, the hubs, their taps and addresses, and the wirefilter between them.
    // Unavailable, with the reason in message, when this machine cannot make them (not root, a
    // program missing, the system refusing namespaces, tap devices or their set-up); Failed, with
    // the reason, when a step failed otherwise. The link carries frames only once the wirefilter
    // has joined both hubs: wait for a datagram to cross (roundTrips.h) before relying on it.
    Opened open(std::string& message);

    static const char* serverAddress() { return "10.27.0.1"; }
    static const char* clientAddress() { return "10.27.0.2"; }
    const char* address(Side side) const {
        return side == Side::Server ? serverAddress() : clientAddress();
    }
    // True when the calling thread is in that side's namespace now.
    bool holds(Side side) const;
    const std::string& name(Side side) const { return names_[index(side)]; }
    // What the hubs and the wirefilter have said so far, for a failure's message.
    std::string logs() const;
    // What a test of the removal looks for: the programs running for the link (the hubs and the
    // wirefilter; the guard is guard()) and the folder of their sockets and logs.
    const std::vector<pid_t>& programs() const { return programs_; }
    pid_t guard() const { return guard_; }
    const std::string& folder() const { return folder_; }

  private:
    static size_t index(Side side) { return side == Side::Server ? 0 : 1; }
    Opened unavailable(const std::string& why, std::string& message) const;
    bool run(const std::vector<std::string>& argv, std::string& error) const;
    bool makeSide(Side side, std::string& error);
    bool startHub(Side side, std::string& error);
    bool startWire(std::string& error);
    bool startGuard(std::string& error);
    void removeAll();

    LinkSettings settings_;
    std::string ip_, hub_, wire_; // the programs' full paths
    std::string folder_;          // the hubs' sockets and the programs' logs
    std::string names_[2];        // the namespaces, unique to this process and link
    int netns_[2] = {-1, -1};     // open handles on them
    bool made_[2] = {false, false};
    int lifeline_[2] = {-1, -1};  // its read end is every program's input; the test holds the
                                  // write end, and its closing tells them all to end
    std::vector<pid_t> programs_; // the hubs and the wirefilter
    pid_t guard_ = -1;
};
