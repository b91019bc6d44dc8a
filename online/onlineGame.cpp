// SPDX-License-Identifier: MIT
// onlineGame.cpp -- the client's side of a hosted match: controls out, snapshots and events in,
// the own craft predicted and corrected, the others interpolated
#include "online/onlineGame.h"
#include "online/onlineTesting.h"

#include "assets/Spacecraft.h"
#include "events/gameEvents.h"
#include "flight/LocalPlayer.h"
#include "flight/Weapon.h"
#include "scene/Object2d.h"
#include "match/FixedStepClock.h"
#include "match/gameSeed.h"
#include "match/Match.h"
#include "match/matchChoice.h"
#include "match/matchPlay.h"
#include "match/results.h"
#include "match/respawn.h"
#include "match/rivals.h"
#include "match/standings.h"
#include "match/worldStep.h"
#include "net/NetClient.h"
#include "net/enetLibrary.h"
#include "net/interpolation.h"
#include "net/matchLine.h"
#include "view/Camera.h"
#include "scene/worldGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

constexpr double kDrawBehindSeconds = 0.1; // the other crafts are shown this far in the past
constexpr float kCorrectionShare = 0.15f;  // of the own craft's error taken at each snapshot
constexpr float kSnapDistance = 4;         // world units: a larger error is taken at once
constexpr float kSnapTurn = 0.25f;         // radians between forwards: a larger one likewise
constexpr size_t kHistorySteps = 120;      // the own craft's predicted positions kept (2 s)
constexpr int kSendEvery = 2;              // steps between two input messages (four frames each)
const Vector3 kMeshNose(1, 0, 0);
const Vector3 kMeshUp(0, 1, 0);

struct Predicted {
    uint32_t tick = 0;
    Vector3 position;
};

struct Online {
    std::unique_ptr<NetClient> net;
    bool joined = false;
    Accept accept;
    InterpolationBuffer buffer;
    std::map<uint16_t, Player*> shown; // the other crafts, owned, in gObjectList while placed
    std::vector<const Player*> placed; // those of shown in gObjectList since the last placing
    uint16_t ownCraft = kNoCraft;
    std::set<uint16_t> ownCrafts; // every craft this player has flown: its scores
    uint32_t tick = 0;            // this client's step number, the inputs' tick
    FixedStepClock clock;
    bool firePrimary = false, fireSecondary = false;
    std::deque<Predicted> history;
    uint64_t newestArrivalMs = 0;
    const LocalPlayer* armed = nullptr; // the local craft given the server's weapons
    Snapshot newest;                    // the newest snapshot: the shots in flight
    // The server's match as its events tell it, kept by the same rules: the HUD's standing.
    Match mirror;
    std::map<uint16_t, int> entrantOfCraft;     // every craft the events named
    std::map<std::string, int> entrantOfPlayer; // a player's crafts, from respawn to respawn
    bool matchEnded = false;                    // the next join begins the next match
    ResultsSheet results;                       // the mirror's, made at the match's end
    std::string ownName;
    std::map<uint16_t, std::unique_ptr<Object2d>> shots; // the others' shots, drawn only
    std::string lostWhy; // set once the server is lost: said over the view from then on
    int ownTeam = -1;    // the team the server dealt this player (its joins say), -1 before
    float lookHorizontal = 0, lookVertical = 0; // the mouse look's turn for each step, radians
};
Online online;
uint64_t (*onlineClock)() = monotonicMs; // what the other crafts' interpolation reads

// The own craft in the team the server dealt, whatever the menu chose: its new crafts too.
void tintOwnCraft() {
    if (!gLocalPlayer || online.ownTeam < 0)
        return;
    gLocalPlayer->team = online.ownTeam;
    const TeamColour& tint = gTeamColours[online.ownTeam];
    gLocalPlayer->colour = {tint.r, tint.g, tint.b};
}

Vector3 rotated(const Quaternion& q, const Vector3& v) {
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = cross(u, v) * 2;
    return v + t * q.w + cross(u, t);
}

void placeCraft(Player& craft, const CraftSample& state) {
    craft.position = state.position;
    craft.orientation = state.orientation;
    craft.setAxes(rotated(state.orientation, kMeshNose), rotated(state.orientation, kMeshUp));
    craft.right = normalize(cross(craft.forward, craft.up));
    craft.speed = state.speed;
}

// The own craft where the server has it, its camera's offset turned with it.
void placeOwnCraft(LocalPlayer& craft, const CraftSample& state) {
    const Quaternion before = craft.orientation;
    placeCraft(craft, state);
    if (craft.camera) {
        const Quaternion back(-before.x, -before.y, -before.z, before.w); // the inverse turn
        craft.camera->offset = rotated(state.orientation, rotated(back, craft.camera->offset));
    }
}

// The fire of the own craft, told as it happens: the next step's frame carries it; Escape
// leaves the server.
class FireListener final : public GameListener {
  public:
    void onFire(const Player& craft, const Weapon& weapon) override {
        if (&craft != gLocalPlayer || !online.joined)
            return;
        if (&weapon == craft.primary)
            online.firePrimary = true;
        else
            online.fireSecondary = true;
    }
    void onQuit() override { leaveServer(); } // the server hears of it now, not at a timeout
};
FireListener fireListener;

void forgetShownCrafts() {
    online.placed.clear();
    online.shots.clear();
    for (auto& [id, craft] : online.shown)
        delete craft; // out of gObjectList with it
    online.shown.clear();
}

void lost(const char* why) {
    std::fprintf(stderr, "skarvion: %s; the game plays on without the server\n", why);
    online.lostWhy = why;
    online.joined = false;
    forgetShownCrafts();
}

Player* shownCraft(const CraftState& state) {
    auto found = online.shown.find(state.id);
    if (found != online.shown.end())
        return found->second;
    Geometry* ship = gCraftCount > 0 ? gCraftModels[state.id % gCraftCount] : nullptr;
    auto* craft = new Player(ship, positionOf(state.position), gSpawnDirection);
    gObjectList.remove(craft); // placed once the interpolation has it
    const int team = std::min(3, int(state.team));
    craft->team = team;
    craft->colour = {gTeamColours[team].r, gTeamColours[team].g, gTeamColours[team].b};
    online.shown[state.id] = craft;
    return craft;
}

// The own craft toward the server's state of the step its newest applied input made.
void reconcile(const Snapshot& snapshot, const CraftState& own) {
    LocalPlayer& craft = *gLocalPlayer;
    const CraftSample server = craftSampleOf(own);
    craft.shield = server.shield;
    craft.energy = server.energy;
    Vector3 predicted = craft.position;
    for (const Predicted& p : online.history)
        if (p.tick == snapshot.inputTick)
            predicted = p.position;
    const Vector3 error = server.position - predicted;
    const Vector3 serverForward = rotated(server.orientation, kMeshNose);
    const float turn = clampedAcos(dot(normalize(craft.forward), serverForward));
    if (length(error) > kSnapDistance || turn > kSnapTurn) {
        placeOwnCraft(craft, server); // too far apart to blend without flying through something
        online.history.clear();
        return;
    }
    const Vector3 correction = error * kCorrectionShare;
    craft.position += correction;
    for (Predicted& p : online.history)
        p.position += correction;
}

void takeSnapshot(const Snapshot& snapshot, bool inFlight) {
    online.buffer.add(snapshot);
    if (snapshot.serverTick >= online.newest.serverTick)
        online.newest = snapshot;
    online.newestArrivalMs = onlineClock();
    for (const CraftState& craft : snapshot.crafts)
        if (craft.id != snapshot.ownCraft)
            shownCraft(craft);
    if (!inFlight || !gLocalPlayer || snapshot.ownCraft == kNoCraft)
        return;
    const CraftState* own = snapshot.findCraft(snapshot.ownCraft);
    if (!own)
        return;
    if (snapshot.ownCraft != online.ownCraft) { // a new craft of ours: respawned by the server
        online.ownCraft = snapshot.ownCraft;
        online.ownCrafts.insert(snapshot.ownCraft);
        if (!gLocalPlayer->alive)
            respawnIfAwaiting();
        tintOwnCraft(); // the flight's start tints it as the menu chose
        placeOwnCraft(*gLocalPlayer, craftSampleOf(*own));
        online.history.clear();
        return;
    }
    if (!gLocalPlayer->alive && own->alive) { // died here alone (a bounce the server missed)
        respawnIfAwaiting();
        tintOwnCraft();
        placeOwnCraft(*gLocalPlayer, craftSampleOf(*own));
        online.history.clear();
        return;
    }
    if (gLocalPlayer->alive)
        reconcile(snapshot, *own);
}

void startMirror() {
    const Accept& a = online.accept;
    online.mirror = Match();
    online.mirror.start(a.matchMode == 1 ? MatchMode::Teams : MatchMode::FreeForAll,
                        MatchLimit{a.killLimit, float(a.timeLimitSeconds)});
    online.entrantOfCraft.clear();
    online.entrantOfPlayer.clear();
    online.matchEnded = false;
    gMatchScore.kills = gMatchScore.losses = 0;
}

// The mirror's entrant for a craft: a player's by name (from its joins), a rival's by craft;
// the team from the newest snapshot. -1 for kNoCraft.
int mirrorEntrant(uint16_t craft) {
    if (craft == kNoCraft)
        return -1;
    const auto found = online.entrantOfCraft.find(craft);
    if (found != online.entrantOfCraft.end())
        return found->second;
    const CraftState* state = online.newest.findCraft(craft);
    const int entrant = online.mirror.addEntrant(false, state ? std::min(3, int(state->team)) : 0);
    online.entrantOfCraft[craft] = entrant;
    return entrant;
}

void joinMirror(const GameEvent& join) {
    if (online.matchEnded)
        startMirror();
    auto found = online.entrantOfPlayer.find(join.name);
    if (found == online.entrantOfPlayer.end()) {
        const bool own = join.name == online.ownName;
        found = online.entrantOfPlayer
                    .emplace(join.name, online.mirror.addEntrant(own, std::min(3, int(join.team))))
                    .first;
    }
    online.entrantOfCraft[join.craft] = found->second;
}

// The mirror's results. The server starts its next match on its own: no key here starts one.
ResultsSheet serverResults() {
    ResultsSheet sheet = resultsSheet(online.mirror, "", "");
    sheet.keys = kServerResultsKeys;
    return sheet;
}

void takeEvent(const GameEvent& event) {
    switch (event.kind) {
    case GameEventKind::Join:
        joinMirror(event);
        if (event.name != online.ownName)
            std::printf("%s joined the match\n", event.name.c_str());
        else { // the server deals the team: the tint the others see
            online.ownTeam = std::min(3, int(event.team));
            tintOwnCraft();
        }
        break;
    case GameEventKind::Death:
        online.mirror.recordDeath(mirrorEntrant(event.craft), mirrorEntrant(event.killer), 0);
        if (event.craft == online.ownCraft && gLocalPlayer && gLocalPlayer->alive) {
            auto killer = online.shown.find(event.killer);
            gLocalPlayer->die();
            tellDeath(*gLocalPlayer, killer == online.shown.end() ? nullptr : killer->second);
        }
        break;
    case GameEventKind::Score:
        if (online.ownCrafts.count(event.craft)) {
            gMatchScore.kills = event.kills;
            gMatchScore.losses = event.losses;
        }
        break;
    case GameEventKind::MatchEnd:
        if (event.reason == uint8_t(MatchEndReason::ServerStopped))
            std::printf("The server ended the match\n");
        else
            std::printf("Match over: %s\n",
                        event.team == kNoTeam ? "a draw" : kTeamNames[event.team]);
        online.ownCrafts.clear(); // the HUD's kills and losses show until the next match
        if (event.reason != uint8_t(MatchEndReason::ServerStopped))
            online.results = serverResults();
        online.matchEnded = true;
        break;
    case GameEventKind::Leave:
        break;
    }
    std::fflush(stdout);
}

// A shot's look: the square and the texture its weapon type fires, as Weapon's table has them.
std::unique_ptr<Object2d> shotOf(const ShotState& state) {
    const Weapon gun(nullptr, {}, {}, std::min(int(state.weapon), Weapon::kTypeCount - 1));
    return std::make_unique<Object2d>(gun.shotTexture, positionOf(state.start), gun.shotSize);
}

// The other crafts' shots where their straight flight has taken them at tick; the own craft's
// are its own shots here already. Shots not in the newest snapshot are gone.
void placeShownShots(double tick) {
    for (auto it = online.shots.begin(); it != online.shots.end();)
        it = online.newest.findShot(it->first) ? std::next(it) : online.shots.erase(it);
    for (const ShotState& shot : online.newest.shots) {
        if (shot.owner == online.ownCraft && shot.owner != kNoCraft)
            continue;
        auto& shown = online.shots[shot.id];
        if (!shown)
            shown = shotOf(shot);
        shown->position = shotPositionAt(shot, tick, online.accept.ticksPerSecond);
        shown->visible = double(shot.firedTick) <= tick; // not before it was fired
    }
}

// The other crafts where they were kDrawBehindSeconds ago, by the server's clock as the newest
// snapshot and the time since it came tell it.
void placeShownCrafts() {
    const double ticksPerSecond = online.accept.ticksPerSecond;
    const double sinceNewest = double(onlineClock() - online.newestArrivalMs) / 1000;
    const double tick = double(online.buffer.newestTick()) +
                        (std::min(sinceNewest, 0.25) - kDrawBehindSeconds) * ticksPerSecond;
    placeShownShots(tick);
    online.placed.clear();
    for (auto it = online.shown.begin(); it != online.shown.end();) {
        Player* craft = it->second;
        gObjectList.remove(craft);
        CraftSample state;
        if (!online.buffer.craftAt(it->first, tick, state)) {
            if (tick > double(online.buffer.newestTick()) - 1) { // gone from the newest as well
                delete craft;
                it = online.shown.erase(it);
                continue;
            }
        } else if (state.alive) {
            placeCraft(*craft, state);
            gObjectList.push_back(craft);
            online.placed.push_back(craft);
        }
        ++it;
    }
}

// A flight here has no rivals or match of its own: the server's are the crafts shown.
void dropLocalMatch() {
    if (rivalsInPlay() || matchInPlay()) {
        clearRivals();
        clearMatch();
    }
    gMatchScore.shown = true;
    if (gLocalPlayer && online.armed != gLocalPlayer) { // the server's guns for every player
        gLocalPlayer->createPrimary(0);
        gLocalPlayer->createSecondary(1);
        online.armed = gLocalPlayer;
    }
}

InputFrame stepControls() {
    LocalPlayer& craft = *gLocalPlayer;
    InputFrame frame;
    frame.tick = ++online.tick;
    frame.throttle = int8_t(std::max(-10.0f, std::min(10.0f, craft.throttle)));
    const float sideways = dot(craft.strafeDir, craft.right);
    frame.strafe = int8_t(sideways > 0.5f ? 1 : sideways < -0.5f ? -1 : 0);
    const LocalPlayer::Turns turns = craft.takeTurns();
    frame.roll = int8_t(std::max(-kMaxRollPresses, std::min(kMaxRollPresses, turns.rollPresses)));
    frame.turnHorizontal = quantiseTurn(turns.horizontal);
    frame.turnVertical = quantiseTurn(turns.vertical);
    frame.firePrimary = std::exchange(online.firePrimary, false);
    frame.fireSecondary = std::exchange(online.fireSecondary, false);
    return frame;
}

} // namespace

namespace {

// The join under way: where to, as whom, until when.
struct Joining {
    std::string host;
    uint16_t port = 0;
    std::string name;
    uint64_t untilMs = 0;
    bool pending = false;
};
Joining joining;

// The server's answer taken: its match is the menu's, its events this game's from now on.
void takeAccept() {
    online.accept = online.net->protocol().accept();
    online.joined = true;
    online.ownName = joining.name;
    startMirror();
    holdServerMatch();
    removeGameListener(&fireListener); // once, however often this game joins
    addGameListener(&fireListener);
    std::printf("Joined %s\n", serverMatchLine().c_str());
    std::fflush(stdout);
}

std::string serverNamed() {
    return joining.host + ":" + std::to_string(joining.port);
}

} // namespace

bool startJoining(const std::string& host, uint16_t port, const std::string& name, uint32_t waitMs,
                  std::string& error) {
    forgetServer();
    if (!initialiseEnet()) {
        error = "the network library cannot start";
        return false;
    }
    online.net = std::make_unique<NetClient>();
    NetClientConfig config;
    config.host = host;
    config.port = port;
    config.name = name;
    std::string why;
    if (!online.net->connect(config, why)) {
        error = "cannot reach " + host + ": " + why;
        online.net.reset();
        return false;
    }
    joining = {host, port, name, monotonicMs() + waitMs, true};
    return true;
}

JoinProgress continueJoining(std::string& error) {
    if (!joining.pending)
        return online.joined ? JoinProgress::Joined : JoinProgress::Failed;
    online.net->service(0);
    const ClientState state = online.net->protocol().state();
    const RefuseReason reason = online.net->protocol().refuseReason();
    if (state == ClientState::Joined) {
        joining.pending = false;
        takeAccept();
        return JoinProgress::Joined;
    }
    const bool refused = state == ClientState::Refused ||
                         (state == ClientState::Lost && reason != RefuseReason::None);
    if (!refused && state != ClientState::Lost && monotonicMs() < joining.untilMs)
        return JoinProgress::Waiting;
    error = refused ? "the server at " + serverNamed() + " refused: " + refuseReasonText(reason)
                    : "no answer from a server at " + serverNamed();
    forgetServer();
    return JoinProgress::Failed;
}

bool joinServer(const std::string& host, uint16_t port, const std::string& name, uint32_t waitMs) {
    std::string error;
    JoinProgress progress = startJoining(host, port, name, waitMs, error) ? JoinProgress::Waiting
                                                                          : JoinProgress::Failed;
    while (progress == JoinProgress::Waiting) {
        online.net->service(10);
        progress = continueJoining(error);
    }
    if (progress == JoinProgress::Failed) {
        std::fprintf(stderr, "skarvion: %s\n", error.c_str());
        return false;
    }
    useGameSeed(online.accept.fieldSeed); // the server's rock field
    return true;
}

void holdServerMatch() {
    if (!online.joined)
        return;
    gSelectedMode = online.accept.matchMode == 1 ? MatchMode::Teams : MatchMode::FreeForAll;
    // The menu's limit row of the server's limit, where it has one: 5, 10, 20 kills or the time.
    const int killRows[] = {5, 10, 20};
    for (int row = 0; row < 3; ++row)
        if (online.accept.killLimit == killRows[row])
            gSelectedLimit = row;
    if (online.accept.timeLimitSeconds > 0)
        gSelectedLimit = 3;
}

uint32_t serverFieldSeed() {
    return online.accept.fieldSeed;
}

void forgetServer() {
    if (online.net)
        online.net->disconnect(online.joined ? 200 : 0);
    forgetShownCrafts();
    removeGameListener(&fireListener);
    online = Online();
    joining = Joining();
}

bool onlineGame() {
    return online.joined;
}

std::string lostServerLine() {
    if (online.lostWhy.empty())
        return std::string();
    return "Server lost: " + online.lostWhy + " - Enter: back to the menu";
}

std::string serverMatchLine() {
    const Accept& a = online.accept;
    return "server " + a.serverName + ": " +
           matchInWords(a.matchMode, a.killLimit, a.timeLimitSeconds); // as discovery words it
}

void serviceOnline(bool inFlight) {
    if (!online.joined)
        return;
    online.net->service(0);
    for (ClientNotice& notice : online.net->protocol().takeNotices()) {
        switch (notice.kind) {
        case ClientNotice::Kind::Snapshot:
            takeSnapshot(notice.snapshot, inFlight);
            break;
        case ClientNotice::Kind::Event:
            takeEvent(notice.event);
            break;
        case ClientNotice::Kind::Lost:
        case ClientNotice::Kind::Refused:
            lost(notice.lostReason == RefuseReason::ServerClosing ? "the server closed"
                                                                  : "the server is gone");
            return;
        case ClientNotice::Kind::Accepted:
            break;
        }
    }
    placeShownCrafts();
}

void stepOnline(float seconds) {
    if (!online.joined || !gLocalPlayer) {
        updateWorld(seconds);
        return;
    }
    dropLocalMatch();
    const int due = online.clock.advance(seconds);
    online.mirror.advance(float(due) * FixedStepClock::kStepSeconds);
    for (int n = 0; n < due; ++n) {
        gLocalPlayer->mouseLook(online.lookHorizontal, online.lookVertical); // nothing when dead
        const InputFrame frame = stepControls();
        online.net->protocol().sendInput(frame, frame.tick % kSendEvery == 0);
        updateWorld(FixedStepClock::kStepSeconds);
        online.history.push_back({frame.tick, gLocalPlayer->position});
        if (online.history.size() > kHistorySteps)
            online.history.pop_front();
    }
    online.net->flush();
}

void holdOnlineLook(float horizontal, float vertical) {
    online.lookHorizontal = horizontal;
    online.lookVertical = vertical;
}

bool onlineMatchOver() {
    return online.joined && online.matchEnded;
}

const ResultsSheet& onlineResults() {
    return online.results;
}

std::string onlineStandingLine() {
    return online.joined && !online.matchEnded ? standingLine(online.mirror) : std::string();
}

std::vector<const Player*> shownCrafts() {
    return online.joined ? online.placed : std::vector<const Player*>();
}

void drawShownShots() {
    for (const auto& [id, shot] : online.shots)
        if (shot->visible)
            shot->draw();
}

void leaveServer() {
    if (online.net)
        online.net->disconnect(200);
    online.joined = false;
    forgetShownCrafts();
}

void setOnlineClock(uint64_t (*nowMs)()) {
    onlineClock = nowMs ? nowMs : monotonicMs;
}

void resetOnline() {
    leaveServer();
    removeGameListener(&fireListener);
    online = Online();
}

uint32_t onlineNewestSnapshotTick() {
    return online.buffer.newestTick();
}
