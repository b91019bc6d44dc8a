// SPDX-License-Identifier: MIT
// joinScreen.cpp -- the Join screen's field, list, focus and join, and its drawing
#include "shell/joinScreen.h"

#include "net/NetServer.h" // kDefaultPort
#include "net/serverAddress.h"
#include "online/onlineGame.h"
#include "platform/gameController.h"
#include "platform/gl.h"
#include "shell/globals.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

#include <algorithm>

namespace {

// Runs the Join screen from one file-wide state value that the input handlers change and the
// drawing reads. Keys, pad and mouse move a focus over numbered rows or activate one; activating
// the field or a server starts a join, which serviceJoinScreen then polls on each idle pass until
// it is accepted, fails or is given up. The hooks carry each outcome to the world, so they are set
// before the screen is first used. Rows are numbered from the current server list, so a new list
// also moves Back.
constexpr unsigned char kEnter = 13, kBackspace = 8, kEscape = 27, kDelete = 127;
constexpr int kRowHeight = 28;
constexpr int kTopMargin = 60;  // pixels from the window's top to the field's row
constexpr int kLeft = 60;       // pixels from the left: the rows' text
constexpr int kRowWidth = 880;  // the rows' width: fits a window 1024 pixels wide
constexpr int kListDrop = 2;    // rows between the field and the first server (the heading)
constexpr int kMatchLeft = 300; // the list's columns
constexpr int kPlayersLeft = 600;
constexpr int kAddressLeft = 700;
constexpr int kShownAddressBytes = 64; // of the field, its end: what fits the row

struct Screen {
    bool open = false;
    std::string typed;
    std::vector<DiscoveredServer> servers;
    int focus = 0;
    std::string message;
    // While true, Escape and the pad's B are the only input acted on; both give the join up.
    bool joining = false;
    // Zero lets the first service pass after an opening send its query at once, whatever the clock
    // reads.
    uint64_t nextQueryMs = 0;
    bool queryFailed = false; // said once, not every two seconds
};
Screen screen;
JoinScreenHooks hooks;

// Also the last row's number: three servers take rows 1 to 3 and Back is row 4.
int backRow() {
    return 1 + int(screen.servers.size());
}

// Rows in window pixels, GL's y up: the field is row 0, servers from row 1, Back after them.
// Between the field and the first server: the list's heading.
int rowTop(int row) {
    // In a window 768 high the field's top is 708 and the first server's is 708 - 28 * 3 = 624,
    // which leaves two rows free for the heading.
    const int drop = row == 0 ? 0 : kListDrop;
    return gScreenHeight - kTopMargin - kRowHeight * (row + drop);
}

int rowAt(int x, int y) {
    if (x < kLeft - 10 || x > kLeft - 10 + kRowWidth)
        return -1;
    // A row owns its top edge but not its bottom one, so neighbouring rows never both match; a
    // click in the heading's gap falls through to -1.
    for (int row = 0; row <= backRow(); ++row)
        if (y <= rowTop(row) && y > rowTop(row) - kRowHeight)
            return row;
    return -1;
}

std::string addressOf(const DiscoveredServer& server) {
    return server.address + ":" + std::to_string(server.port);
}

std::string playersOf(const DiscoveredServer& server) {
    return std::to_string(server.players) + "/" + std::to_string(server.maxPlayers);
}

// Returns without waiting for the server. joining is set only once the start has succeeded, so
// serveJoin never polls a join that was not begun.
void beginJoin(const std::string& host, uint16_t port) {
    std::string error;
    if (!startJoining(host, port, hooks.name, kJoinWaitMs, error)) {
        screen.message = "Could not join: " + error;
        if (hooks.failed)
            hooks.failed();
        return;
    }
    screen.joining = true;
    screen.message = "Joining " + host + ":" + std::to_string(port) + " ...";
}

void joinTyped() {
    std::string host;
    uint16_t port = 0;
    // Text that does not parse only changes the message: no join was started, so the failed hook
    // is not called.
    if (!parseServerAddress(screen.typed, kDefaultPort, host, port)) {
        screen.message = screen.typed.empty() ? "Type a server's address: HOST or HOST:PORT"
                                              : "Not a server's address: type HOST or HOST:PORT";
        return;
    }
    beginJoin(host, port);
}

void activate(int row) {
    if (screen.joining)
        return;
    if (row == 0)
        joinTyped();
    else if (row < backRow())
        beginJoin(screen.servers[size_t(row - 1)].address, screen.servers[size_t(row - 1)].port);
    else
        closeJoinScreen();
}

// Wraps at both ends. Adding rows first keeps the remainder from going negative: with five rows,
// Up from the field gives (0 + 5 - 1) % 5 = 4, which is Back.
void moveFocus(int step) {
    const int rows = backRow() + 1;
    screen.focus = (screen.focus + rows + step) % rows;
}

void giveUpJoin() {
    // Closing a screen with no join under way must not forget a server or call failed.
    if (!screen.joining)
        return;
    screen.joining = false;
    forgetServer();
    if (hooks.failed)
        hooks.failed();
}

void serveJoin() {
    std::string error;
    switch (continueJoining(error)) {
    case JoinProgress::Waiting:
        return;
    case JoinProgress::Joined:
        // The screen's state is settled before the hook runs, so a hook that asks finds the screen
        // closed and no join under way.
        screen.joining = false;
        screen.message.clear();
        screen.open = false;
        if (hooks.joined)
            hooks.joined();
        return;
    case JoinProgress::Failed:
        // The screen stays open, so the reason can be read and another server tried.
        screen.joining = false;
        screen.message = "Could not join: " + error;
        if (hooks.failed)
            hooks.failed();
        return;
    }
}

// The newest list, at most kJoinListRows; the focus stays on the server it was on.
void takeServers() {
    if (!hooks.search)
        return;
    std::vector<DiscoveredServer> found = hooks.search->found();
    if (found.size() > size_t(kJoinListRows))
        found.resize(size_t(kJoinListRows));
    // The focused server is remembered by address, since its row can change: one on row 2 may come
    // back on row 3. This has to be read before the list is replaced.
    std::string focused;
    const bool onServer = screen.focus > 0 && screen.focus < backRow();
    const bool onBack = screen.focus == backRow();
    if (onServer)
        focused = addressOf(screen.servers[size_t(screen.focus - 1)]);
    screen.servers = std::move(found);
    if (onBack)
        screen.focus = backRow();
    else if (onServer) {
        // Falls back to the field when the focused server is no longer listed.
        screen.focus = 0;
        for (size_t i = 0; i < screen.servers.size(); ++i)
            if (addressOf(screen.servers[i]) == focused)
                screen.focus = int(i) + 1;
    }
}

void print(int x, int y, const std::string& text) {
    gMenuFont->printInt(x, y, "%s", text.c_str()); // text from the network is never a format
}

// Two filled rectangles, the inner one two pixels smaller on each side, leave a thin border. Drawn
// before the rows, or the fill would cover their text.
void drawFocusFrame() {
    glColor3f(0.1f, 1.0f, 1.0f); // the menu's highlight
    const int top = rowTop(screen.focus);
    fillRectangle(kLeft - 10, top, kLeft - 10 + kRowWidth, top - kRowHeight);
    glColor3f(0.1f, 0.1f, 0.1f);
    fillRectangle(kLeft - 8, top - 2, kLeft - 12 + kRowWidth, top - kRowHeight + 2);
}

void drawRows() {
    const auto baseline = [](int row) { return rowTop(row) - kRowHeight + 8; };
    // Seventy typed bytes show as "..." and the last 64, so the end being edited stays in view.
    std::string field = screen.typed.size() > size_t(kShownAddressBytes)
                            ? "..." + screen.typed.substr(screen.typed.size() - kShownAddressBytes)
                            : screen.typed;
    if (screen.focus == 0 && !screen.joining)
        field += "_";
    print(kLeft, baseline(0), "Address");
    print(kMatchLeft - 100, baseline(0), field);
    glColor3f(0.9f, 0.9f, 0.9f);
    print(kLeft, rowTop(1) + 8,
          screen.servers.empty() ? "No server answers on the local network yet"
                                 : "Servers on the local network");
    glColor3f(1.0f, 0.1f, 0.1f);
    for (int row = 1; row < backRow(); ++row) {
        const DiscoveredServer& server = screen.servers[size_t(row - 1)];
        print(kLeft, baseline(row), server.name);
        print(kMatchLeft, baseline(row), server.match);
        print(kPlayersLeft, baseline(row), playersOf(server));
        print(kAddressLeft, baseline(row), addressOf(server));
    }
    print(kLeft, baseline(backRow()), "Back");
}

} // namespace

void setJoinScreenHooks(const JoinScreenHooks& given) {
    hooks = given;
}

void openJoinScreen() {
    // A fresh value drops the old text, message, focus and query time together; forget then clears
    // the search, or takeServers would bring the old list back.
    screen = Screen();
    screen.open = true;
    if (hooks.search)
        hooks.search->forget();
}

bool joinScreenOpen() {
    return screen.open;
}

void closeJoinScreen() {
    giveUpJoin();
    screen.open = false;
}

void joinScreenTyped(unsigned char key) {
    if (key == kEscape) {
        closeJoinScreen();
        return;
    }
    if (screen.joining)
        return;
    if (key == kEnter) {
        activate(screen.focus);
    } else if (key == kBackspace || key == kDelete) {
        if (!screen.typed.empty())
            screen.typed.pop_back();
        // Editing takes the focus to the field, so Enter joins the typed address and not a server
        // highlighted before.
        screen.focus = 0;
    } else if (key >= ' ' && key <= '~' && screen.typed.size() < kMaxTypedAddress) {
        screen.typed += char(key);
        screen.focus = 0;
    }
}

void joinScreenSpecialKey(int key) {
    if (screen.joining)
        return;
    if (key == GLUT_KEY_UP)
        moveFocus(-1);
    else if (key == GLUT_KEY_DOWN)
        moveFocus(1);
}

void joinScreenPadButton(const Input& input) {
    // Tested ahead of joining, so B can still give up a join.
    if (input == padButtonInput(int(PadButton::B)))
        closeJoinScreen();
    else if (screen.joining)
        return;
    else if (input == padButtonInput(int(PadButton::DpadUp)))
        moveFocus(-1);
    else if (input == padButtonInput(int(PadButton::DpadDown)))
        moveFocus(1);
    else if (input == padButtonInput(int(PadButton::A)))
        activate(screen.focus);
}

void joinScreenMouse(int button, bool pressed, int x, int y) {
    if (pressed || button != GLUT_LEFT_BUTTON || screen.joining)
        return;
    const int row = rowAt(x, y);
    if (row < 0)
        return;
    screen.focus = row;
    // A click on the field only focuses it; activating row 0 would try to join the typed text.
    if (row > 0)
        activate(row);
}

void serviceJoinScreen(uint64_t nowMs) {
    if (!screen.open)
        return;
    if (screen.joining)
        serveJoin();
    if (hooks.search && nowMs >= screen.nextQueryMs) {
        // Set before the query is sent, so a failing one also waits its turn: at 10000 the next
        // goes out from 12000.
        screen.nextQueryMs = nowMs + kServerQueryEveryMs;
        std::string error;
        // The query runs first in the condition, so it is sent whatever the message holds; a
        // failure is shown only when it would not overwrite a join's message.
        if (!hooks.search->query(error) && !screen.queryFailed && screen.message.empty()) {
            screen.message = "Cannot look for servers: " + error;
            screen.queryFailed = true;
        }
    }
    // Taken on every pass, not just after a query, because answers arrive in between.
    takeServers();
}

void drawJoinScreen() {
    if (!screen.open || !gMenuFont)
        return;
    beginDimmedOverlay(0.8f);
    drawFocusFrame();
    glColor3f(1.0f, 0.1f, 0.1f); // the menu's label colour
    print(kLeft, gScreenHeight - kTopMargin + 10, kJoinTitle);
    drawRows();
    // The first free row's top, so the message and the help line move down as servers are added.
    const int below = rowTop(backRow() + 1) - 20;
    print(kLeft, below, screen.message);
    print(kLeft, below - 24,
          "Type an address and Enter, or Up/Down and Enter or a click on a server; Escape "
          "goes back");
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    endWindowOverlay();
}

const std::string& joinScreenAddress() {
    return screen.typed;
}

int joinScreenServerCount() {
    return int(screen.servers.size());
}

std::string joinScreenServerLine(int row) {
    // Counts servers from 0, unlike the focus, where the first server is 1.
    if (row < 0 || row >= joinScreenServerCount())
        return std::string();
    const DiscoveredServer& server = screen.servers[size_t(row)];
    return server.name + "   " + server.match + "   " + playersOf(server) + "   " +
           addressOf(server);
}

int joinScreenFocus() {
    return screen.focus;
}

const char* joinScreenMessage() {
    return screen.message.c_str();
}

bool joinScreenJoining() {
    return screen.joining;
}
