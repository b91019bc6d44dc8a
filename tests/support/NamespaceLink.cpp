// SPDX-License-Identifier: MIT
// NamespaceLink.cpp -- the namespaces, hubs and wirefilter made with Debian's ip, vde_switch and
// wirefilter, and their removal
#include "tests/support/NamespaceLink.h"

#include "tests/support/childProcess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint32_t kCommandMs = 20000; // one ip command, however busy the machine
constexpr uint32_t kStartMs = 20000;   // a hub's tap and socket to appear
constexpr uint32_t kEndMs = 5000;      // a program to end once asked
constexpr const char* kTap = "link0";  // each side's tap device, in its own namespace
constexpr const char* kPrefix = "/30"; // the two addresses, alone on their link

std::atomic<unsigned> gLinksMade{0}; // makes each link's names unique within the process

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string readLog(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < 4096)
            text.append(buffer, got);
        std::fclose(f);
    }
    return text;
}

// Whether a program's words say the system refused it (a missing right, not a fault of the link).
bool refusal(const std::string& words) {
    for (const char* sign : {"not permitted", "Permission denied", "/dev/net/tun"})
        if (words.find(sign) != std::string::npos)
            return true;
    return false;
}

bool running(pid_t pid) {
    return awaitChild(pid, 0) < 0;
}

} // namespace

NamespaceLink::Inside::Inside(const NamespaceLink& link, Side side) {
    home_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = link.netns_[index(side)];
    entered_ = home_ >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
}

NamespaceLink::Inside::~Inside() {
    if (entered_ && setns(home_, CLONE_NEWNET) != 0)
        std::abort(); // a thread left in a test namespace would make every later socket there
    if (home_ >= 0)
        close(home_);
}

NamespaceLink::NamespaceLink(const LinkSettings& settings) : settings_(settings) {
    const std::string stem = "skarvion-" + std::to_string(getpid()) + "-" +
                             std::to_string(gLinksMade.fetch_add(1)) + "-";
    names_[0] = stem + "server";
    names_[1] = stem + "client";
}

NamespaceLink::~NamespaceLink() {
    removeAll();
}

NamespaceLink::Opened NamespaceLink::unavailable(const std::string& why,
                                                 std::string& message) const {
    message = "network namespaces with a delayed link cannot be made here: " + why;
    return Opened::Unavailable;
}

NamespaceLink::Opened NamespaceLink::open(std::string& message) {
    if (geteuid() != 0)
        return unavailable("they need root", message);
    ip_ = findProgram("ip");
    hub_ = findProgram("vde_switch");
    wire_ = findProgram("wirefilter");
    if (ip_.empty())
        return unavailable("no ip (Debian's iproute2)", message);
    if (hub_.empty() || wire_.empty())
        return unavailable("no vde_switch or wirefilter (Debian's vde-switch, vde-wirefilter)",
                           message);
    if (access("/dev/net/tun", R_OK | W_OK) != 0)
        return unavailable("no /dev/net/tun for tap devices", message);
    std::string pattern = "/tmp/skarvion-link.XXXXXX"; // short: the hubs' socket paths are bounded
    if (!mkdtemp(pattern.data())) {
        message = std::string("mkdtemp: ") + std::strerror(errno);
        return Opened::Failed;
    }
    folder_ = pattern;
    if (pipe2(lifeline_, O_CLOEXEC) != 0) {
        message = std::string("pipe: ") + std::strerror(errno);
        return Opened::Failed;
    }
    if (!startGuard(message))
        return Opened::Failed;
    for (Side side : {Side::Server, Side::Client}) {
        std::string output;
        const size_t i = index(side);
        if (runProgram({ip_, "netns", "add", names_[i]}, kCommandMs, output) != 0)
            return unavailable("ip netns add: " + output, message);
        made_[i] = true;
        netns_[i] = ::open(("/run/netns/" + names_[i]).c_str(), O_RDONLY | O_CLOEXEC);
        if (netns_[i] < 0) {
            message = "cannot open the namespace " + names_[i] + ": " + std::strerror(errno);
            return Opened::Failed;
        }
        if (!makeSide(side, message))
            return refusal(message) ? unavailable(std::string(message), message) : Opened::Failed;
    }
    return startWire(message) ? Opened::Ready : Opened::Failed;
}

bool NamespaceLink::run(const std::vector<std::string>& argv, std::string& error) const {
    std::string output;
    if (runProgram(argv, kCommandMs, output) == 0)
        return true;
    error = "ip";
    for (size_t i = 1; i < argv.size(); ++i)
        error += " " + argv[i];
    error += ": " + output;
    return false;
}

bool NamespaceLink::makeSide(Side side, std::string& error) {
    const std::string& ns = names_[index(side)];
    return run({ip_, "-n", ns, "link", "set", "lo", "up"}, error) && startHub(side, error) &&
           run({ip_, "-n", ns, "addr", "add", std::string(address(side)) + kPrefix, "dev", kTap},
               error) &&
           run({ip_, "-n", ns, "link", "set", kTap, "up"}, error);
}

bool NamespaceLink::startHub(Side side, std::string& error) {
    const std::string& ns = names_[index(side)];
    const std::string socket = folder_ + "/" + ns + ".hub";
    ChildSettings hub;
    hub.argv = {hub_, "--hub", "--tap", kTap, "--sock", socket};
    hub.netns = netns_[index(side)];
    hub.input = lifeline_[0];
    hub.log = folder_ + "/" + ns + ".log";
    const pid_t pid = startChild(hub, error);
    if (pid < 0)
        return false;
    programs_.push_back(pid);
    // The hub makes its tap, then its socket; both must be there before the wire joins it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    std::string output;
    while (std::chrono::steady_clock::now() < until) {
        if (!running(pid)) {
            error = "vde_switch in " + ns + " ended: " + readLog(hub.log);
            return false;
        }
        if (access((socket + "/ctl").c_str(), F_OK) == 0 &&
            runProgram({ip_, "-n", ns, "link", "show", kTap}, kCommandMs, output) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error = "vde_switch in " + ns + " made no tap and socket in time: " + readLog(hub.log);
    return false;
}

bool NamespaceLink::startWire(std::string& error) {
    char delay[32], loss[32];
    std::snprintf(delay, sizeof delay, "%u+%uU", unsigned(settings_.delayMs),
                  unsigned(settings_.jitterMs));
    std::snprintf(loss, sizeof loss, "%g", settings_.lossPercent);
    ChildSettings wire;
    wire.argv = {
        wire_, "-v",  folder_ + "/" + names_[0] + ".hub:" + folder_ + "/" + names_[1] + ".hub",
        "-d",  delay, "-l",
        loss};
    wire.input = lifeline_[0]; // its console: it ends when that input ends
    wire.log = folder_ + "/wirefilter.log";
    const pid_t pid = startChild(wire, error);
    if (pid < 0)
        return false;
    programs_.push_back(pid);
    return true;
}

bool NamespaceLink::startGuard(std::string& error) {
    // It waits for the end of the pipe's input, which comes when the test has closed its end or
    // died, then removes what the test may have left. Its arguments are the names made here and
    // the programs' full paths: it needs nothing of PATH.
    const std::string sh = findProgram("sh"), rm = findProgram("rm");
    if (sh.empty() || rm.empty()) {
        error = "no sh or rm";
        return false;
    }
    ChildSettings guard;
    guard.argv = {sh,
                  "-c",
                  "while read -r _; do :; done; \"$1\" netns delete \"$2\"; "
                  "\"$1\" netns delete \"$3\"; \"$4\" -rf -- \"$5\"",
                  "skarvion-link-guard",
                  ip_,
                  names_[0],
                  names_[1],
                  rm,
                  folder_};
    guard.input = lifeline_[0];
    guard.ownSession = true;
    guard_ = startChild(guard, error);
    return guard_ > 0;
}

bool NamespaceLink::holds(Side side) const {
    struct stat here {
    }, there{};
    return netns_[index(side)] >= 0 && stat("/proc/thread-self/ns/net", &here) == 0 &&
           fstat(netns_[index(side)], &there) == 0 && sameFile(here, there);
}

std::string NamespaceLink::logs() const {
    std::string all;
    for (const std::string& log :
         {names_[0] + ".log", names_[1] + ".log", std::string("wirefilter.log")})
        all += log + ":\n" + readLog(folder_ + "/" + log) + "\n";
    return all;
}

void NamespaceLink::removeAll() {
    if (lifeline_[1] >= 0)
        close(lifeline_[1]); // the hubs, the wire and the guard see their input end
    lifeline_[1] = -1;
    for (pid_t pid : programs_)
        endChild(pid, kEndMs);
    programs_.clear();
    std::string output;
    for (size_t i = 0; i < 2; ++i) {
        if (netns_[i] >= 0)
            close(netns_[i]);
        netns_[i] = -1;
        if (made_[i] && access(("/run/netns/" + names_[i]).c_str(), F_OK) == 0)
            runProgram({ip_, "netns", "delete", names_[i]}, kCommandMs, output);
        made_[i] = false;
    }
    if (guard_ > 0 && awaitChild(guard_, kEndMs) < 0)
        endChild(guard_, kEndMs);
    guard_ = -1;
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    folder_.clear();
    if (lifeline_[0] >= 0)
        close(lifeline_[0]);
    lifeline_[0] = -1;
}
