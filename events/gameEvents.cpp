// SPDX-License-Identifier: MIT
// gameEvents.cpp -- the list of listeners and the calls that tell them
#include "events/gameEvents.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<GameListener*>& listeners() {
    static std::vector<GameListener*> list; // filled at start-up: no allocation while flying
    return list;
}

constexpr size_t kListenersOnStack = 16; // more than the game adds; beyond them the copy allocates

bool listening(const GameListener* listener) {
    const std::vector<GameListener*>& list = listeners();
    return std::find(list.begin(), list.end(), listener) != list.end();
}

// Tells over a copy of the list: a listener added while an event is told hears the next one, and
// one removed is not told again (it may be gone), whatever it does to the list meanwhile. The copy
// stays on the stack, so telling allocates nothing.
template <typename Call> void tellAll(Call call) {
    const std::vector<GameListener*>& list = listeners();
    GameListener* onStack[kListenersOnStack];
    std::vector<GameListener*> onHeap;
    GameListener* const* copy = onStack;
    const size_t count = list.size();
    if (count <= kListenersOnStack) {
        std::copy(list.begin(), list.end(), onStack);
    } else {
        onHeap = list;
        copy = onHeap.data();
    }
    for (size_t n = 0; n < count; ++n)
        if (listening(copy[n]))
            call(*copy[n]);
}

} // namespace

void addGameListener(GameListener* listener) {
    std::vector<GameListener*>& list = listeners();
    if (listener && std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

void removeGameListener(GameListener* listener) {
    std::vector<GameListener*>& list = listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void tellMenuChoice() {
    tellAll([](GameListener& l) { l.onMenuChoice(); });
}
void tellFlightStart() {
    tellAll([](GameListener& l) { l.onFlightStart(); });
}
void tellSpawn(const Player& craft) {
    tellAll([&](GameListener& l) { l.onSpawn(craft); });
}
void tellFire(const Player& craft, const Weapon& weapon) {
    tellAll([&](GameListener& l) { l.onFire(craft, weapon); });
}
void tellShotHit(const Projectile& shot, const Object3d& target, const Vector3& point) {
    tellAll([&](GameListener& l) { l.onShotHit(shot, target, point); });
}
void tellBounce(const Player& craft, const Object3d& obstacle) {
    tellAll([&](GameListener& l) { l.onBounce(craft, obstacle); });
}
void tellDeath(const Player& craft, const Player* killer) {
    tellAll([&](GameListener& l) { l.onDeath(craft, killer); });
}
void tellRespawn(const Player& dead, const Player& craft) {
    tellAll([&](GameListener& l) { l.onRespawn(dead, craft); });
}
void tellQuit() {
    tellAll([](GameListener& l) { l.onQuit(); });
}
void tellMatchStart() {
    tellAll([](GameListener& l) { l.onMatchStart(); });
}
void tellScore(const Player& craft, const Player& killer) {
    tellAll([&](GameListener& l) { l.onScore(craft, killer); });
}
void tellMatchEnd() {
    tellAll([](GameListener& l) { l.onMatchEnd(); });
}
void tellBackToMenu() {
    tellAll([](GameListener& l) { l.onBackToMenu(); });
}
void tellPause(const char* why) {
    for (GameListener* listener : listeners())
        listener->onPause(why);
}
void tellResume(unsigned pausedMs) {
    for (GameListener* listener : listeners())
        listener->onResume(pausedMs);
}
