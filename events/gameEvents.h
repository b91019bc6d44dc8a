// SPDX-License-Identifier: MIT
// gameEvents.h -- the game's events, told to whoever listens: the event log, the sound, ...
// Listening never changes a rule of the game: a listener only reads what it is handed.
#pragma once

class Object3d;
class Player;
class Projectile;
class Weapon;
struct Vector3;

class GameListener {
  public:
    virtual ~GameListener() = default;

    virtual void onMenuChoice() {}                   // a menu item other than OK was clicked
    virtual void onFlightStart() {}                  // OK: the chosen craft is in the world
    virtual void onSpawn(const Player& /*craft*/) {} // a craft joined the flight (also the first)
    // The craft fired weapon (both shots are in gProjectiles; energy already paid).
    virtual void onFire(const Player& /*craft*/, const Weapon& /*weapon*/) {}
    // shot hit target at point (world units) and is spent; target's shield is already lowered.
    virtual void onShotHit(const Projectile& /*shot*/, const Object3d& /*target*/,
                           const Vector3& /*point*/) {}
    // craft's volume overlapped obstacle: the bounce has been applied and the shield lowered.
    virtual void onBounce(const Player& /*craft*/, const Object3d& /*obstacle*/) {}
    // craft died. killer: the craft whose shot or hull did it, or null for a rock. The craft's
    // object is still there while this runs.
    virtual void onDeath(const Player& /*craft*/, const Player* /*killer*/) {}
    // Enter after death: craft is the player's new craft (its spawn told already), dead the one
    // it replaces, out of the world but not yet freed.
    virtual void onRespawn(const Player& /*dead*/, const Player& /*craft*/) {}
    virtual void onQuit() {} // Escape: the process ends right after

    // A match (a flight with rivals) began: its rules are set, the rivals not yet spawned.
    virtual void onMatchStart() {}
    // craft's death counted as a kill for killer's side; the standing is already updated.
    virtual void onScore(const Player& /*craft*/, const Player& /*killer*/) {}
    virtual void onMatchEnd() {}   // the match reached its limit: the world stands still
    virtual void onBackToMenu() {} // M after a match: the menu again, the preview craft in place
    // The flight stood still (why: "key", "focus", "hidden", "settings") or went on after
    // pausedMs milliseconds standing still, none of which reach a simulation step.
    virtual void onPause(const char* /*why*/) {}
    virtual void onResume(unsigned /*pausedMs*/) {}
};

// Listeners are borrowed, told in the order they were added, and live to the end of the
// process unless removed. Adding one twice adds it once. A listener may add or remove listeners
// while it is told: the event goes on to the ones listening when it began and not removed since.
void addGameListener(GameListener* listener);
void removeGameListener(GameListener* listener);

// Called where each event happens; each tells every listener.
void tellMenuChoice();
void tellFlightStart();
void tellSpawn(const Player& craft);
void tellFire(const Player& craft, const Weapon& weapon);
void tellShotHit(const Projectile& shot, const Object3d& target, const Vector3& point);
void tellBounce(const Player& craft, const Object3d& obstacle);
void tellDeath(const Player& craft, const Player* killer);
void tellRespawn(const Player& dead, const Player& craft);
void tellQuit();
void tellMatchStart();
void tellScore(const Player& craft, const Player& killer);
void tellMatchEnd();
void tellBackToMenu();
void tellPause(const char* why);
void tellResume(unsigned pausedMs);
