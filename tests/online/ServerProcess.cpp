// SPDX-License-Identifier: MIT
// ServerProcess.cpp -- the child's command loop and the parent's side of it: one text line a
// command, one line an answer (the path: one line a sample, then "end")
#include "tests/online/ServerProcess.h"

#include "events/gameEvents.h"
#include "flight/RemotePlayer.h"
#include "match/matchPlay.h"
#include "match/remoteCrafts.h"
#include "match/rivals.h"
#include "net/enetLibrary.h"
#include "scene/Painter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint64_t kPatienceMs = 60 * 1000; // far beyond what any command needs on a busy machine
constexpr int kMostSteps = 60 * 60 * 10;    // ten minutes of server steps

// One line from fd, without its newline; false at the end of the stream.
bool readLine(int fd, std::string& line) {
    // One byte a read is deliberate: nothing past the newline is taken off the stream, so the next
    // call starts at the next line and poll in Child::run still sees a command that waits. When
    // the stream ends in mid-line, the part read so far stays in line, though the result is false.
    line.clear();
    char c;
    for (;;) {
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

// A stream socket may take only part of the text in one write, so done counts the bytes gone and
// the loop sends the rest.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

// A dead craft counts as none, so between a death and the respawn this gives nullptr; callers must
// check for it.
RemotePlayer* liveCraftOf(uint8_t place) {
    for (RemotePlayer* craft : remoteCrafts())
        if (craft->place == place && craft->alive)
            return craft;
    return nullptr;
}

// The child: the server, its samples, and the commands.
class Child {
  public:
    Child(MatchServer& server, int socket) : server_(server), socket_(socket) {}

    void run() {
        std::string line;
        for (;;) {
            pollfd wanted{socket_, POLLIN, 0};
            // A timeout of 0 makes this a mere look: 0 means no command yet, and the network gets
            // its turn. A closed parent's end also reads as ready; readLine then fails and the
            // child leaves by itself.
            if (poll(&wanted, 1, 0) == 0) {
                server_.serveNetwork(2); // joins and controls come in between commands
                continue;
            }
            if (!readLine(socket_, line))
                return;
            if (!writeAll(socket_, answer(line) + "\n"))
                return;
            if (line == "stop")
                return;
        }
    }

  private:
    std::string answer(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "step") {
            int count = 0;
            in >> count;
            // Without a readable number count is 0: no step is made and the answer is still "ok".
            for (int n = 0; n < count; ++n)
                step();
            return "ok";
        }
        if (command == "feed") {
            // Read as unsigned because extracting into a uint8_t would take one character, not a
            // number: "1" would become 49.
            unsigned place = 0, tick = 0;
            in >> place >> tick;
            return feed(uint8_t(place), tick) ? "ok" : "no frames";
        }
        if (command == "players") {
            size_t count = 0;
            in >> count;
            return waitFor([&] { return server_.players() >= count; }) ? "ok" : "nobody";
        }
        if (command == "nudge" || command == "kill") {
            unsigned place = 0;
            float dx = 0, dy = 0, dz = 0;
            in >> place >> dx >> dy >> dz;
            RemotePlayer* craft = liveCraftOf(uint8_t(place));
            if (!craft)
                return "no craft";
            if (command == "nudge") {
                // Only the position changes here; no sample is taken, so the move first shows in
                // the path with the next step.
                craft->position += Vector3(dx, dy, dz);
            } else {
                craft->die();
                tellDeath(*craft, nullptr);
            }
            return "ok";
        }
        if (command == "end") {
            // A match already over costs no step. The answer asks matchOver() again, so an end on
            // the very last permitted step still counts.
            for (int n = 0; n < kMostSteps && !matchOver(); ++n)
                step();
            return matchOver() ? "ok" : "no end";
        }
        if (command == "path") {
            unsigned place = 0;
            in >> place;
            std::ostringstream out;
            // Nine significant digits bring a float back unchanged from text, so the parent
            // compares the server's exact values.
            out.precision(9);
            // A place that never had a live craft gets an empty list here, and the whole answer is
            // then "end".
            for (const ServerSample& s : paths_[uint8_t(place)])
                out << s.serverTick << ' ' << s.appliedTick << ' ' << s.x << ' ' << s.y << ' '
                    << s.z << ' ' << s.forwardX << ' ' << s.forwardY << ' ' << s.forwardZ << '\n';
            return out.str() + "end";
        }
        if (command == "stop") {
            server_.stop();
            // The goodbyes go out while the network is served; the players need them.
            const uint64_t until = monotonicMs() + 1000;
            while (monotonicMs() < until)
                server_.serveNetwork(10);
            return "ok";
        }
        return "unknown";
    }

    template <class Done> bool waitFor(const Done& done) {
        // The condition is tested before any serving, so one that already holds returns at once,
        // and once more after the loop, so one met during the last serving is not reported as a
        // timeout.
        const uint64_t until = monotonicMs() + kPatienceMs;
        while (!done() && monotonicMs() < until)
            server_.serveNetwork(5);
        return done();
    }

    bool feed(uint8_t place, uint32_t tick) {
        // With appliedTick at 40 and tick 43, steps go on until appliedTick reads 43; a tick
        // already applied makes no step. Waiting for a frame before each step keeps the server
        // from stepping with no input of this player.
        while (server_.inputsOf(place).appliedTick < tick) {
            if (!waitFor([&] { return server_.inputsOf(place).waiting > 0; }))
                return false;
            step();
        }
        return true;
    }

    void step() {
        // Samples are taken after the step, so each pairs the position with the newest input that
        // led to it. A place without a live craft is skipped, which leaves gaps in the serverTick
        // values of its path.
        server_.step(0);
        for (uint8_t place = 0; place < 8; ++place) {
            const RemotePlayer* craft = liveCraftOf(place);
            if (!craft)
                continue;
            ServerSample s;
            s.serverTick = server_.tick();
            s.appliedTick = server_.inputsOf(place).appliedTick;
            s.x = craft->position.x;
            s.y = craft->position.y;
            s.z = craft->position.z;
            s.forwardX = craft->forward.x;
            s.forwardY = craft->forward.y;
            s.forwardZ = craft->forward.z;
            paths_[place].push_back(s);
        }
    }

    MatchServer& server_;
    int socket_;
    std::map<uint8_t, std::vector<ServerSample>> paths_;
};

[[noreturn]] void runChild(const MatchServerSettings& settings, size_t players, int socket) {
    gPainter = nullptr; // the server draws nothing and reads no image
    if (!initialiseEnet()) {
        writeAll(socket, "fail the network library\n");
        _exit(1);
    }
    initRivals();
    initMatch();
    {
        // The inner block destroys the server before _exit, which runs no destructors.
        MatchServer server(settings);
        NetServerConfig config;
        config.address = "127.0.0.1";
        // Port 0 lets the system pick a free one, so servers running side by side do not collide;
        // the number is read back after open and sent to the parent.
        config.port = 0;
        config.protocol.playerLimit = players;
        config.protocol.serverName = "Test";
        config.protocol.connects.burst = 100000; // one address connecting on purpose
        std::string error;
        if (!server.open(config, error)) {
            writeAll(socket, "fail " + error + "\n");
            _exit(1);
        }
        writeAll(socket, "port " + std::to_string(server.network().port()) + "\n");
        Child(server, socket).run();
    }
    _exit(0); // none of the parent's tests or handlers run here
}

} // namespace

ServerProcess::ServerProcess(const MatchServerSettings& settings, size_t players) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
        ADD_FAILURE() << "no socket pair";
        return;
    }
    // Text still buffered would be copied by fork and could be printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    child_ = fork();
    if (child_ == 0) {
        // Each side closes the other's end. A copy kept open here would hide the parent's exit
        // from the child, and one kept in the parent would leave readLine waiting on a dead child.
        close(pair[0]);
        runChild(settings, players, pair[1]);
    }
    close(pair[1]);
    socket_ = pair[0];
    if (child_ < 0) {
        ADD_FAILURE() << "no fork";
        return;
    }
    std::string line;
    // This blocks until the child's first line: "port N" once the server is open, or "fail" with a
    // reason, which goes into the test's failure message.
    if (!readLine(socket_, line) || line.rfind("port ", 0) != 0) {
        ADD_FAILURE() << "the server did not start: " << line;
        return;
    }
    // Skips the five characters of "port ", so "port 40123" gives 40123.
    port_ = uint16_t(std::atoi(line.c_str() + 5));
}

ServerProcess::~ServerProcess() {
    // Does nothing after stop(), which has already reaped the child.
    vanish();
    if (socket_ >= 0)
        close(socket_);
}

std::string ServerProcess::ask(const std::string& command) {
    std::string line;
    // The child_ test comes first, so after stop() or vanish() the socket is not touched and the
    // answer is empty.
    if (child_ <= 0 || !writeAll(socket_, command + "\n") || !readLine(socket_, line))
        return std::string();
    return line;
}

bool ServerProcess::step(int count) {
    return ask("step " + std::to_string(count)) == "ok";
}

bool ServerProcess::feed(uint8_t place, uint32_t tick) {
    return ask("feed " + std::to_string(place) + " " + std::to_string(tick)) == "ok";
}

bool ServerProcess::awaitPlayers(size_t count) {
    return ask("players " + std::to_string(count)) == "ok";
}

bool ServerProcess::nudge(uint8_t place, float dx, float dy, float dz) {
    std::ostringstream command;
    // The cast matters: a uint8_t streamed as it is would go out as a character.
    command << "nudge " << unsigned(place) << ' ' << dx << ' ' << dy << ' ' << dz;
    return ask(command.str()) == "ok";
}

bool ServerProcess::kill(uint8_t place) {
    return ask("kill " + std::to_string(place)) == "ok";
}

bool ServerProcess::stepToMatchEnd() {
    return ask("end") == "ok";
}

std::vector<ServerSample> ServerProcess::path(uint8_t place) {
    std::vector<ServerSample> samples;
    std::string line = ask("path " + std::to_string(place));
    // The lines must be read up to "end", or the rest would be taken for the answers to later
    // commands. If the stream breaks off, the samples read so far are returned.
    while (!line.empty() && line != "end") {
        std::istringstream in(line);
        ServerSample s;
        in >> s.serverTick >> s.appliedTick >> s.x >> s.y >> s.z >> s.forwardX >> s.forwardY >>
            s.forwardZ;
        samples.push_back(s);
        if (!readLine(socket_, line))
            break;
    }
    return samples;
}

void ServerProcess::stop() {
    if (ask("stop") != "ok")
        ADD_FAILURE() << "the server did not stop";
    if (child_ > 0)
        waitpid(child_, nullptr, 0);
    // The process id may be reused once reaped, so it is forgotten here and vanish() cannot signal
    // a stranger.
    child_ = -1;
}

void ServerProcess::vanish() {
    // This guard is vital: kill with -1 signals every process the user may signal, and with 0 the
    // test's own process group.
    if (child_ <= 0)
        return;
    ::kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
}
