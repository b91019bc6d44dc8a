// SPDX-License-Identifier: MIT
// MatchServer.cpp -- the server step: the network, the players' controls, the world, the state
#include "server/MatchServer.h"

#include "flight/Projectile.h"
#include "flight/RemotePlayer.h"
#include "flight/Rival.h"
#include "flight/projectileList.h"
#include "match/FixedStepClock.h"
#include "match/Match.h"
#include "match/matchPlay.h"
#include "match/remoteCrafts.h"
#include "match/rivals.h"
#include "match/standings.h"
#include "match/worldStep.h"
#include "match/wrecks.h"
#include "net/matchLine.h"
#include "scene/worldGlobals.h"

#include <algorithm>

namespace {

constexpr int kPrimaryWeapon = 0; // a player's guns: the protocol has no choice of them yet
constexpr int kSecondaryWeapon = 1;

// Adds a frame's one-step parts (turns, rolls, triggers) to controls: frames merged into one
// step to catch up lose none of the player's turns or shots.
void addOneStepParts(RemoteControls& controls, const InputFrame& frame) {
    controls.turnHorizontal += turnOf(frame.turnHorizontal);
    controls.turnVertical += turnOf(frame.turnVertical);
    controls.rollPresses += frame.roll;
    // Rolls add up, so two merged frames with roll 1 add 2, but a trigger is a flag: down in
    // either frame, it is down once for the step.
    controls.firePrimary = controls.firePrimary || frame.firePrimary;
    controls.fireSecondary = controls.fireSecondary || frame.fireSecondary;
}

// A spot in the start area, as the game places a new craft: the rivals' rule then moves it away
// from them.
Vector3 startSpot() {
    Vector3 spot = randomVector(-50, 50);
    // Squeezes x from -50 to 50 into -60 to -50, while y and z keep their full spread.
    spot.x = spot.x * 0.1f - 55;
    return spot;
}

} // namespace

MatchServer::MatchServer(const MatchServerSettings& settings) : settings_(settings) {
    // Listening starts before the match and its rivals are set up, so events raised by those calls
    // already reach this object.
    addGameListener(this);
    startMatchOf(settings_.mode, settings_.limit);
    fillWithRivals();
}

MatchServer::~MatchServer() {
    // Listening ends first, so the teardown below does not call back into a half-destroyed server.
    // Shots go before wrecks, because a retired craft is kept until its last shot is spent.
    removeGameListener(this);
    for (Place& place : places_)
        retireCraft(place);
    clearProjectiles();
    freeAllWrecks();
    clearRivals();
    clearMatch();
}

bool MatchServer::open(const NetServerConfig& config, std::string& error) {
    NetServerConfig withMatch = config;
    // The server's own match settings replace whatever the caller's config held in these fields,
    // so the protocol announces the rules actually played. Negative limits become 0, and a time
    // limit of 90.5 seconds is sent as 90.
    withMatch.protocol.matchMode = settings_.mode == MatchMode::Teams ? 1 : 0;
    withMatch.protocol.killLimit = uint16_t(std::max(0, settings_.limit.kills));
    withMatch.protocol.timeLimitSeconds = uint16_t(std::max(0.0f, settings_.limit.seconds));
    withMatch.protocol.fieldSeed = settings_.fieldSeed;
    if (!net_.open(withMatch, error))
        return false;
    address_ = config.address;
    // The size comes from the opened protocol's settings, not from config. A failed open returns
    // earlier and leaves address_ and places_ untouched.
    places_.assign(net_.protocol().settings().playerLimit, Place());
    return true;
}

bool MatchServer::openDiscovery(uint16_t port, std::string& error) {
    // Uses the address stored by open(), so that must have succeeded first.
    return discovery_.open(address_, port, error);
}

DiscoveredServer MatchServer::notice() const {
    const ServerSettings& settings = net_.protocol().settings();
    DiscoveredServer self;
    self.port = net_.port();
    self.name = settings.serverName;
    self.match = matchInWords(settings.matchMode, settings.killLimit, settings.timeLimitSeconds);
    // Capped before narrowing to a byte; 300 players would otherwise read as 44.
    self.players = uint8_t(std::min<size_t>(players(), 255));
    self.maxPlayers = uint8_t(std::min<size_t>(settings.playerLimit, 255));
    return self;
}

// Runs one tick in a fixed order. The tick number advances first, because arriving inputs, events
// and snapshots are stamped with it. The network then fills the input queues, applyInputs() turns
// them into controls, the world moves, and the results are sent and flushed. After a match ends
// the world stands still, but the network, inputs and sending go on until the pause is over.
void MatchServer::step(uint32_t waitMs) {
    ++tick_;
    net_.protocol().setServerTick(tick_);
    serveNetwork(waitMs);
    applyInputs();
    capture_.setTick(tick_);
    if (matchOver()) {
        overSeconds += FixedStepClock::kStepSeconds;
        if (overSeconds >= settings_.nextMatchSeconds)
            startNextMatch();
    } else {
        rewind_.record(); // the world as this step's shots meet it, and as the players saw it
        updateWorld(FixedStepClock::kStepSeconds);
        respawnTheDead(FixedStepClock::kStepSeconds);
    }
    // At 60 steps a second, 20 snapshots give one every 3 steps. The division drops the remainder,
    // so 25 gives every 2 steps, and the floor of 1 keeps a rate above the step rate from making
    // the modulo below divide by zero.
    const int every = std::max(1, FixedStepClock::kStepsPerSecond /
                                      net_.protocol().settings().snapshotsPerSecond);
    if (tick_ % unsigned(every) == 0)
        sendState();
    sendEvents();
    net_.flush();
}

void MatchServer::serveNetwork(uint32_t waitMs) {
    net_.service(waitMs);
    if (discovery_.isOpen())
        discovery_.answer(notice());
    // Joins, inputs and departures are handled here, before applyInputs(), so a frame that has
    // just arrived can steer this very step.
    takeNotices();
}

MatchServer::HeldInputs MatchServer::inputsOf(uint8_t place) const {
    if (place >= places_.size() || !places_[place].taken)
        return {};
    return {places_[place].appliedTick, places_[place].inputs.size()};
}

void MatchServer::stop() {
    GameEvent end;
    end.kind = GameEventKind::MatchEnd;
    end.tick = tick_;
    end.team = kNoTeam;
    end.reason = uint8_t(MatchEndReason::ServerStopped);
    // Sent directly instead of through events_, because that queue is only emptied by step(). The
    // broadcast must come before closeAll(), while the players are still connected.
    net_.protocol().broadcastEvent(end);
    net_.protocol().closeAll(RefuseReason::ServerClosing);
    net_.flush();
    net_.service(0);
}

const RemotePlayer* MatchServer::craftOf(uint8_t place) const {
    if (place >= places_.size())
        return nullptr;
    const RemotePlayer* craft = places_[place].craft;
    // A dead craft counts as none here, though the place keeps its pointer until the respawn
    // retires it.
    return craft && craft->alive ? craft : nullptr;
}

uint16_t MatchServer::craftIdOf(uint8_t place) const {
    return idOf(craftOf(place));
}

uint16_t MatchServer::idOf(const Player* craft) const {
    return craft ? capture_.craftId(*craft) : kNoCraft;
}

void MatchServer::onScore(const Player& craft, const Player& killer) {
    reportKill(craft, killer);
    const Match& match = currentMatch();
    // Each event carries an entrant's totals, not the change, the killer's first. A craft the
    // match does not know, or one without an id, sends nothing.
    for (const Player* who : {&killer, &craft}) {
        const int entrant = matchEntrantOf(*who);
        if (!match.validEntrant(entrant))
            continue;
        GameEvent score;
        score.kind = GameEventKind::Score;
        score.tick = tick_;
        score.craft = idOf(who);
        // Capped so that a total above 65535 does not wrap to a small number in the 16-bit field.
        score.kills = uint16_t(std::min(match.entrants()[size_t(entrant)].kills, 0xffff));
        score.losses = uint16_t(std::min(match.entrants()[size_t(entrant)].losses, 0xffff));
        if (score.craft != kNoCraft)
            events_.push_back(score);
    }
}

int MatchServer::rewindOf(uint8_t place) const {
    return place < places_.size() ? places_[place].rewind : 0;
}

void MatchServer::onFire(const Player& craft, const Weapon& /*weapon*/) {
    const auto* remote = dynamic_cast<const RemotePlayer*>(&craft);
    // A retired craft keeps its place number while a successor may already hold the place, so the
    // pointer is compared as well as the number.
    if (!remote || remote->place < 0 || size_t(remote->place) >= places_.size() ||
        places_[size_t(remote->place)].craft != remote)
        return; // a rival's: the world as it is
    // The weapon has just appended its two shots to the list.
    auto shot = gProjectiles.end();
    // Walks back from the end of the list and stops at its start if it holds fewer than two shots.
    // The shots borrow rewind_, so they must be cleared before this server goes; the destructor
    // does that.
    for (int back = 0; back < 2 && shot != gProjectiles.begin(); ++back) {
        --shot;
        (*shot)->rewind = &rewind_;
        (*shot)->rewindSteps = places_[size_t(remote->place)].rewind;
    }
}

void MatchServer::onMatchEnd() {
    const Match& match = currentMatch();
    GameEvent end;
    end.kind = GameEventKind::MatchEnd;
    end.tick = tick_;
    end.reason =
        uint8_t(match.limit().kills > 0 ? MatchEndReason::KillLimit : MatchEndReason::TimeLimit);
    end.team = kNoTeam;
    const std::vector<int> ranking = match.ranking();
    if (match.mode() == MatchMode::Teams && !match.teamRanking().empty()) {
        const std::vector<int> teams = match.teamRanking();
        // Equal kills at the top leave kNoTeam, which is reported as a draw: 5 against 5 is a
        // draw, 5 against 4 is won by teams[0]. A free-for-all takes the first of the ranking,
        // with no check for a tie.
        if (teams.size() < 2 || match.teamKills(teams[0]) > match.teamKills(teams[1]))
            end.team = uint8_t(teams[0]);
    } else if (!ranking.empty()) {
        end.team = uint8_t(match.entrants()[size_t(ranking[0])].team);
    }
    events_.push_back(end);
    reportMatchEnd(end.team);
    // step() counts the pause before the next match from here.
    overSeconds = 0;
}

std::string MatchServer::entrantName(int entrant) const {
    const auto found = playerOfEntrant_.find(entrant);
    // Only players' crafts are entered in the map, so an entrant not found is named by number,
    // such as "rival 3".
    return found != playerOfEntrant_.end() ? found->second : "rival " + std::to_string(entrant);
}

// "Ace destroyed Target (Ace 1 kills 0 losses, Target 0 kills 1 losses)"
void MatchServer::reportKill(const Player& craft, const Player& killer) const {
    const Match& match = currentMatch();
    const int victim = matchEntrantOf(craft), scorer = matchEntrantOf(killer);
    if (!settings_.report || !match.validEntrant(victim) || !match.validEntrant(scorer))
        return;
    const MatchEntrant& v = match.entrants()[size_t(victim)];
    const MatchEntrant& k = match.entrants()[size_t(scorer)];
    std::fprintf(
        settings_.report, "%s destroyed %s (%s %d kills %d losses, %s %d kills %d losses)\n",
        entrantName(scorer).c_str(), entrantName(victim).c_str(), entrantName(scorer).c_str(),
        k.kills, k.losses, entrantName(victim).c_str(), v.kills, v.losses);
    // Flushed per line, so a report going to a buffered file or pipe shows up at once.
    std::fflush(settings_.report);
}

// "match over: Ace wins; 1. Ace 1 kills 0 losses; 2. Target 0 kills 1 losses"
void MatchServer::reportMatchEnd(uint8_t winningTeam) const {
    if (!settings_.report)
        return;
    const Match& match = currentMatch();
    const std::vector<int> ranking = match.ranking();
    std::string line = "match over: ";
    // Outside Teams mode the winner is named from the ranking, since several entrants may share a
    // colour. front() is valid there, as onMatchEnd() then passes a team only when the ranking has
    // an entry.
    if (winningTeam == kNoTeam)
        line += "a draw";
    else if (match.mode() == MatchMode::Teams)
        line += std::string(kTeamNames[winningTeam & 3]) + " team wins";
    else
        line += entrantName(ranking.front()) + " wins";
    for (size_t n = 0; n < ranking.size(); ++n) {
        const MatchEntrant& e = match.entrants()[size_t(ranking[n])];
        line += "; " + std::to_string(n + 1) + ". " + entrantName(ranking[n]) + " " +
                std::to_string(e.kills) + " kills " + std::to_string(e.losses) + " losses";
    }
    std::fprintf(settings_.report, "%s\n", line.c_str());
    std::fflush(settings_.report);
}

void MatchServer::takeNotices() {
    for (ServerNotice& notice : net_.protocol().takeNotices()) {
        // The number indexes places_ in every case below, so it is checked once here.
        if (notice.player >= places_.size())
            continue;
        switch (notice.kind) {
        case ServerNotice::Kind::Joined:
            join(notice.player, notice.name);
            break;
        case ServerNotice::Kind::Input:
            if (places_[notice.player].taken) {
                // inputs and arrivals grow and shrink together: the same position in both belongs
                // to one frame, and applyInputs() pops them as a pair.
                places_[notice.player].inputs.push_back(notice.input);
                places_[notice.player].arrivals.push_back(tick_);
            }
            break;
        case ServerNotice::Kind::Left:
            leave(notice.player, uint8_t(notice.reason));
            break;
        }
    }
}

void MatchServer::join(uint8_t number, const std::string& name) {
    Place& place = places_[number];
    // Retires any craft still held before the reset below, which would otherwise lose the pointer.
    // The reset also empties the input queues, so no frame of an earlier player steers the new
    // one.
    retireCraft(place);
    place = Place();
    place.taken = true;
    place.name = name;
    place.team = teamForNewPlayer(number);
    fillWithRivals(); // the player takes a rival's place; its craft comes with its first controls
    // The players already in, for the newcomer alone: it heard none of their joins.
    for (size_t n = 0; n < places_.size(); ++n) {
        const Place& other = places_[n];
        // A place without a live craft is skipped; its Join is broadcast by spawnCraft() when the
        // craft appears, and the newcomer hears that one.
        if (n == number || !other.taken || !other.craft || !other.craft->alive)
            continue;
        GameEvent joined;
        joined.kind = GameEventKind::Join;
        joined.tick = tick_;
        joined.craft = idOf(other.craft);
        joined.team = uint8_t(other.team);
        joined.name = other.name;
        net_.protocol().sendEvent(number, joined);
    }
}

void MatchServer::leave(uint8_t number, uint8_t reason) {
    Place& place = places_[number];
    // A second departure notice for the same place ends here, so the Leave event goes out once.
    if (!place.taken)
        return;
    GameEvent left;
    left.kind = GameEventKind::Leave;
    left.tick = tick_;
    // The id and the match entry are both looked up through the craft, so they are dealt with
    // before retireCraft() clears the pointer.
    left.craft = idOf(place.craft);
    left.reason = reason;
    if (left.craft != kNoCraft)
        events_.push_back(left);
    if (place.craft)
        leaveMatch(*place.craft);
    retireCraft(place);
    place = Place();
    fillWithRivals(); // the place is a rival's again
}

// The place must hold no craft, since its pointer is overwritten; callers retire the old one
// first. Team, colour, weapons and position are set before addRemoteCraft() and tellSpawn(), so
// whoever hears of the spawn sees a finished craft. The entrant's name can only be stored after
// tellSpawn(), when the match has given it a number.
void MatchServer::spawnCraft(uint8_t number) {
    Place& place = places_[number];
    auto* craft = new RemotePlayer(nullptr, startSpot(), gSpawnDirection);
    craft->place = number;
    craft->team = place.team;
    const TeamColour& tint = gTeamColours[craft->team];
    craft->colour = {tint.r, tint.g, tint.b};
    craft->createPrimary(kPrimaryWeapon);
    craft->createSecondary(kSecondaryWeapon);
    placeAwayFromRivals(*craft);
    place.craft = craft;
    place.deadSeconds = 0;
    addRemoteCraft(craft);
    tellSpawn(*craft);
    playerOfEntrant_[matchEntrantOf(*craft)] = place.name; // the match knows it from its spawn
    GameEvent joined;
    joined.kind = GameEventKind::Join;
    joined.tick = tick_;
    joined.craft = idOf(craft);
    joined.team = uint8_t(craft->team);
    joined.name = place.name;
    events_.push_back(joined);
}

// Takes the craft out of the world and hands it over to be freed later; the place keeps its name,
// team and queues. Calling it again does nothing, as the pointer is then null. The :: is needed
// because the bare name would find this member.
void MatchServer::retireCraft(Place& place) {
    if (!place.craft)
        return;
    removeRemoteCraft(place.craft);
    if (place.craft->alive)
        place.craft->die();     // out of the world: no shot or craft meets it any more
    ::retireCraft(place.craft); // freed once the last of its shots is spent
    place.craft = nullptr;
}

void MatchServer::applyInputs() {
    for (size_t n = 0; n < places_.size(); ++n) {
        Place& place = places_[n];
        if (!place.taken)
            continue;
        // During the pause after a match a new player's frames are still consumed below, but its
        // craft waits until a frame is queued with a match running.
        if (!place.flying && !place.inputs.empty() && !matchOver()) {
            place.flying = true; // the player left its menu: the craft joins the flight
            spawnCraft(uint8_t(n));
        }
        RemoteControls controls; // without a new frame only the throttle holds
        controls.throttle = place.held.throttle;
        if (!place.inputs.empty()) {
            // One frame a step, as the client flew it; a backlog (a burst after a stall) is
            // merged down so the player's craft never lags further behind its controls.
            uint32_t arrived = tick_;
            // Takes at least one frame, then more until the queue is down to kInputBacklog. If
            // that were 2, five waiting frames would have three merged here. Turns and rolls add
            // up, while throttle and strafe come from the last frame taken.
            do {
                place.held = place.inputs.front();
                place.inputs.pop_front();
                arrived = place.arrivals.front();
                place.arrivals.pop_front();
                controls.throttle = place.held.throttle;
                controls.strafe = place.held.strafe;
                addOneStepParts(controls, place.held);
            } while (place.inputs.size() > kInputBacklog);
            // sendState() returns this number to the player, telling it which of its frames the
            // snapshot includes.
            place.appliedTick = place.held.tick;
            // The player saw the others a round trip ago (the snapshot's way down, the input's
            // way up), plus the steps the frame waited here, plus the drawing's delay.
            const uint32_t latency = net_.protocol().roundTripSteps(uint8_t(n)) + (tick_ - arrived);
            // A round trip of 5 steps and 1 step of waiting give a rewind of 6 + 6 = 12; a latency
            // of 20 is held at 9 and gives 15. The cap of 1000 only keeps the conversion to int in
            // range. The value stays in use until another frame is applied.
            place.rewind = HitRewind::rewindFor(int(std::min<uint32_t>(latency, 1000)));
        }
        // A dead craft takes no controls, yet its player's queue is drained above, so old frames
        // do not pile up for the respawn.
        if (place.craft && place.craft->alive)
            place.craft->controls = controls;
    }
}

void MatchServer::respawnTheDead(float seconds) {
    for (size_t n = 0; n < places_.size(); ++n) {
        Place& place = places_[n];
        if (!place.taken || !place.flying || (place.craft && place.craft->alive))
            continue;
        // Runs after the world's step, so the step of the death already counts, and a respawn time
        // of 0 brings the craft back at once. spawnCraft() sets the count back to 0.
        place.deadSeconds += seconds;
        if (place.deadSeconds < settings_.respawnSeconds)
            continue;
        retireCraft(place);
        spawnCraft(uint8_t(n));
    }
}

void MatchServer::sendState() {
    // The world is captured once for all players; only ownCraft and inputTick are rewritten for
    // each before sending.
    Snapshot state = capture_.capture(tick_);
    for (size_t n = 0; n < places_.size(); ++n) {
        const Place& place = places_[n];
        if (!place.taken)
            continue;
        state.ownCraft = place.craft ? idOf(place.craft) : kNoCraft;
        state.inputTick = place.appliedTick;
        net_.protocol().sendSnapshot(uint8_t(n), state);
    }
}

void MatchServer::sendEvents() {
    // Deaths go out ahead of the queued events, so a client hears of a kill before the score or
    // match end it led to.
    for (const GameEvent& death : capture_.takeEvents())
        net_.protocol().broadcastEvent(death);
    for (const GameEvent& event : events_)
        net_.protocol().broadcastEvent(event);
    events_.clear();
}

void MatchServer::fillWithRivals() {
    // With 4 rivals configured, one player leaves 3 and five players leave 0. An unchanged count
    // skips the call and leaves the rivals alone.
    const int wanted = std::max(0, settings_.rivals - int(players()));
    if (wanted != rivalCount())
        setRivalCount(wanted);
}

void MatchServer::startNextMatch() {
    for (Place& place : places_)
        retireCraft(place);
    clearProjectiles();
    freeAllWrecks();
    clearRivals();
    // The names are keyed by the old match's entrant numbers, so they go before the new match
    // hands out its own.
    playerOfEntrant_.clear();
    startMatchOf(settings_.mode, settings_.limit);
    fillWithRivals();
    // Players still in their menu get no craft here; applyInputs() spawns theirs with their first
    // frame.
    for (size_t n = 0; n < places_.size(); ++n)
        if (places_[n].taken && places_[n].flying)
            spawnCraft(uint8_t(n));
    overSeconds = 0;
}

int MatchServer::teamForNewPlayer(uint8_t number) const {
    if (settings_.mode != MatchMode::Teams)
        return number % kMatchTeams; // every craft for itself: the colours in turn
    int crafts[kMatchTeams] = {};
    for (const Rival* rival : liveRivals())
        ++crafts[rival->team];
    // The newcomer's own place is left out because join() has already marked it taken, with no
    // team chosen yet.
    for (size_t n = 0; n < places_.size(); ++n)
        if (places_[n].taken && n != number)
            ++crafts[places_[n].team];
    // The first of the smallest counts wins, so ties go to the lower team number: counts of 2, 1,
    // 1 give team 1.
    return int(std::min_element(crafts, crafts + kMatchTeams) - crafts);
}
