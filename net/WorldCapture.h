// SPDX-License-Identifier: MIT
// WorldCapture.h -- the server's side between the simulation and the protocol: every craft of
// gObjectList and every shot of gProjectiles as a snapshot, each numbered for as long as it lives
//
// The server's loop: setTick(n) before the step that makes tick n, the step (updateWorld, through
// the fixed-step driver), then, on the steps that send, capture(n) and ServerProtocol::sendSnapshot
// for each player with ownCraft = craftId(its craft), and takeEvents() to broadcastEvent.
#pragma once

#include "events/gameEvents.h"
#include "net/GameEvent.h"
#include "net/Snapshot.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class Player;
class Projectile;

class WorldCapture final : public GameListener {
  public:
    WorldCapture();           // listens to the game's events from now on
    ~WorldCapture() override; // and no longer
    WorldCapture(const WorldCapture&) = delete;
    WorldCapture& operator=(const WorldCapture&) = delete;

    // The tick the coming step makes: the shots it fires are stamped with it.
    void setTick(uint32_t tick) { tick_ = tick; }

    // The world now, as the state of serverTick: the crafts (every Player in gObjectList, dead
    // ones too, in list order, at most kMaxCrafts) and the shots in flight (gProjectiles, at most
    // kMaxShots, the oldest first), sorted by id. Objects met for the first time get their numbers
    // here (a shot fired before this capture listened: its weapon as 0, its start where it is
    // now); numbers of objects gone are forgotten. ownCraft is kNoCraft.
    Snapshot capture(uint32_t serverTick);

    // The craft's number, kNoCraft when it has none yet (it gets one at its spawn or at the
    // next capture).
    uint16_t craftId(const Player& craft) const;

    // The deaths told since the last call, as Death events of the tick set then, oldest first.
    std::vector<GameEvent> takeEvents();

    void onSpawn(const Player& craft) override; // a new number, also for an address used again
    void onFire(const Player& craft, const Weapon& weapon) override; // the two new shots
    void onDeath(const Player& craft, const Player* killer) override;

  private:
    struct ShotRecord {
        uint16_t id = 0;
        uint32_t firedTick = 0;
        QuantisedVector start;
        uint8_t weapon = 0;
        const Player* owner = nullptr;
    };

    uint16_t newCraftId();
    uint16_t numbered(const Player& craft); // its number, a new one when it has none
    uint16_t newShotId();
    ShotRecord recordOf(const Projectile& shot, const Player* owner, int weapon, uint32_t tick);
    CraftState stateOf(const Player& craft, uint16_t id) const;

    std::unordered_map<const Player*, uint16_t> crafts_;
    std::unordered_map<const Projectile*, ShotRecord> shots_;
    uint16_t nextCraft_ = 0;
    uint16_t nextShot_ = 0;
    uint32_t tick_ = 0;
    std::vector<GameEvent> events_;
};
