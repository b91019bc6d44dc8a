// SPDX-License-Identifier: MIT
// MatchServer.h -- a match hosted for players over the network: each server step takes the
// network's news, applies every player's controls to its craft, steps the world, and sends the
// snapshots and the match's events
//
// The world is the core's: the rock field (ServerField), the rivals (match/rivals.h) filling the
// places no player takes, the match (match/matchPlay.h). One MatchServer per process: the core's
// world is global. initRivals and initMatch must have run before it is made.
#pragma once

#include "events/gameEvents.h"
#include "match/matchChoice.h"
#include "net/NetServer.h"
#include "net/discovery.h"
#include "net/WorldCapture.h"
#include "server/HitRewind.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

class RemotePlayer;

struct MatchServerSettings {
    MatchMode mode = MatchMode::FreeForAll;
    MatchLimit limit{10, 0};
    int rivals = 4;              // rivals with no player in; each player takes one's place
    float respawnSeconds = 3;    // a player's new craft follows its death after this long
    float nextMatchSeconds = 10; // the world stands still this long after a match, then anew
    uint32_t fieldSeed = 0;      // the seed the rock field was built with: told to the players
    // Where a line goes for each kill and each match's end (the host's record of the match);
    // borrowed, flushed at each line. Null: no lines.
    std::FILE* report = nullptr;
};

class MatchServer final : public GameListener {
  public:
    static constexpr size_t kInputBacklog = 3; // frames waiting beyond it are merged to catch up

    explicit MatchServer(const MatchServerSettings& settings); // the match starts, rivals in
    ~MatchServer() override; // every craft, shot and rival out of the world, the match cleared
    MatchServer(const MatchServer&) = delete;
    MatchServer& operator=(const MatchServer&) = delete;

    // Listens on the network (NetServer::open), the accept naming this match's mode, limit and
    // field seed whatever config's protocol settings say. False with the reason in error.
    bool open(const NetServerConfig& config, std::string& error);

    // One server step of exactly 1/60 s: the network served (waiting up to waitMs when it has
    // nothing), joins and leaves, each player's next input frame on its craft (its first frame
    // brings the craft: a player still in its menu has none for the rivals to shoot), the world's
    // step (unless the match is over; the crafts' places recorded for the players' shots first),
    // the dead players' respawns, then on every snapshot step the state to every player and the
    // events to all.
    void step(uint32_t waitMs = 0);

    // From now on answers discovery queries at every step, on port of the address open listens
    // on (every address when it has none, so that broadcasts arrive). Call after open. False
    // with the reason in error (the port is taken, the address is no dotted one).
    bool openDiscovery(uint16_t port, std::string& error);
    // What a discovery answer tells of this server: its name, game port, match and places.
    DiscoveredServer notice() const;
    const DiscoveryResponder& discovery() const { return discovery_; }

    // The network served (waiting up to waitMs when it has nothing) and its news taken, as a
    // step begins, without stepping: joins, leaves and controls wait for the next step.
    void serveNetwork(uint32_t waitMs);

    // A player's controls as the server holds them: the newest frame applied and the frames
    // received but not yet applied (0 and 0 for a free place). A test steps the server once a
    // player's frames are in, so that every step applies one.
    struct HeldInputs {
        uint32_t appliedTick = 0;
        size_t waiting = 0;
    };
    HeldInputs inputsOf(uint8_t place) const;

    // Tells every player the match ended with the server and closes every connection.
    void stop();

    uint32_t tick() const { return tick_; } // steps run so far
    size_t players() const { return net_.protocol().players(); }
    NetServer& network() { return net_; }
    const NetServer& network() const { return net_; }
    // The craft of the player in place, null when there is none (no player, or between its
    // death and its respawn). Borrowed until the next step.
    const RemotePlayer* craftOf(uint8_t place) const;
    uint16_t craftIdOf(uint8_t place) const; // its number in the snapshots, kNoCraft for none
    const WorldCapture& capture() const { return capture_; }
    const HitRewind& rewind() const { return rewind_; }
    // The rewind, in steps, of the shots the player in place fires now: how far behind the
    // server the other crafts were when the player made the controls applied last (HitRewind).
    int rewindOf(uint8_t place) const;

    // A player's shots are judged against the other crafts where that player saw them when it
    // fired (HitRewind); a rival's as the world is.
    void onFire(const Player& craft, const Weapon& weapon) override;

    void onScore(const Player& craft, const Player& killer) override;
    void onMatchEnd() override;

  private:
    struct Place {
        bool taken = false;
        std::string name;
        int team = 0;
        RemotePlayer* craft = nullptr; // owned until retired to the wrecks
        std::deque<InputFrame> inputs; // received, not yet applied, oldest first
        std::deque<uint32_t> arrivals; // the tick each of them came at
        int rewind = 0;                // its shots' rewind in steps (HitRewind::rewindFor)
        InputFrame held;               // the frame applied last: its throttle holds
        uint32_t appliedTick = 0;      // the newest input tick applied
        float deadSeconds = 0;         // since the craft died
        bool flying = false;           // its controls came: it has a craft (none while in its menu)
    };

    void takeNotices();
    void join(uint8_t place, const std::string& name);
    void leave(uint8_t place, uint8_t reason);
    void spawnCraft(uint8_t place);
    void retireCraft(Place& place);
    void applyInputs();
    void respawnTheDead(float seconds);
    void sendState();
    void sendEvents();
    void fillWithRivals();
    void startNextMatch();
    int teamForNewPlayer(uint8_t place) const;
    std::string entrantName(int entrant) const; // a player's name, else "rival N"
    void reportKill(const Player& craft, const Player& killer) const;
    void reportMatchEnd(uint8_t winningTeam) const;
    uint16_t idOf(const Player* craft) const;

    MatchServerSettings settings_;
    NetServer net_;
    std::string address_; // the one address listened on; empty: every address
    DiscoveryResponder discovery_;
    WorldCapture capture_;
    HitRewind rewind_;
    std::vector<Place> places_;
    std::vector<GameEvent> events_;              // scores and the match's end, since the last send
    std::map<int, std::string> playerOfEntrant_; // the current match's players, by entrant
    uint32_t tick_ = 0;
    float overSeconds = 0; // since the match ended
};
