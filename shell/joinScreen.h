// SPDX-License-Identifier: MIT
// joinScreen.h -- the Join screen over the pre-flight menu: the servers that answer on the local
// network, a field for an address typed by hand, and the join itself, which does not hold up the
// frames; a refused or failed join is said on the screen and changes nothing of the game
#pragma once

#include "controls/Input.h"
#include "net/discovery.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kJoinTitle = "Join";
constexpr size_t kMaxTypedAddress = 255;       // bytes of the address field, printable ASCII only
constexpr uint32_t kServerQueryEveryMs = 2000; // a new query for the list while the screen is open
constexpr uint32_t kJoinWaitMs = 5000;         // for a server's answer to the join
constexpr int kJoinListRows = 12;              // servers shown at most, in the order they answered

// Where the list comes from: the local network's servers (discovery), or a test's own.
class ServerSearch {
  public:
    virtual ~ServerSearch() = default;
    // Sends one query; false with the reason in error when it cannot be sent.
    virtual bool query(std::string& error) = 0;
    // Every server that has answered since the last forget.
    virtual std::vector<DiscoveredServer> found() = 0;
    virtual void forget() = 0; // the screen opens again: the list starts anew
};

// What the shell gives the screen, once at start-up (the screen does not reach into the world).
struct JoinScreenHooks {
    ServerSearch* search = nullptr; // borrowed; null: no list, the typed address only
    std::string name = "Pilot";     // the player's name on a server (--name)
    void (*joined)() = nullptr;     // a join from the screen accepted: the world made the server's
    // A join from the screen failed or was given up, after any server joined before was left:
    // the world made the offline game's again.
    void (*failed)() = nullptr;
};
void setJoinScreenHooks(const JoinScreenHooks& hooks);

// Opens the screen with an empty field and the focus on it; the first query goes out at the
// next serviceJoinScreen.
void openJoinScreen();
bool joinScreenOpen();
// Leaves the screen; a join under way is given up (failed is called).
void closeJoinScreen();

// A typed key (GLUT's ASCII): printable ASCII goes into the address field (up to
// kMaxTypedAddress bytes; anything else is not taken), Backspace takes the last byte back,
// Enter joins the focused line (the field: the typed address, parsed as HOST[:PORT]), Escape
// leaves. Nothing is typed while a join is under way; Escape then gives it up.
void joinScreenTyped(unsigned char key);
// A special key: Up and Down move between the field, the servers and Back.
void joinScreenSpecialKey(int key);
// A controller's button: the pad's Up and Down move, A joins the focused line, B leaves.
void joinScreenPadButton(const Input& input);
// A mouse button at (x, y), GL window coordinates with y up: a left release on a server joins
// it, on the field focuses it, on Back leaves.
void joinScreenMouse(int button, bool pressed, int x, int y);

// Every idle pass while the screen is open: the query every kServerQueryEveryMs (nowMs: a
// monotonic clock), the list taken from the search, a join under way served.
void serviceJoinScreen(uint64_t nowMs);

// Draws the screen over the frame while it is open; restores the matrices and the depth test.
void drawJoinScreen();

// What the screen shows, for the tests.
const std::string& joinScreenAddress();    // the field's text
int joinScreenServerCount();               // servers listed
std::string joinScreenServerLine(int row); // "NAME   MATCH   P/M   ADDRESS:PORT"
int joinScreenFocus();                     // 0 the field, 1.. the servers, then Back
const char* joinScreenMessage();           // the join's progress or failure, or ""
bool joinScreenJoining();                  // a join under way
