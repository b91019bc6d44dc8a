// SPDX-License-Identifier: MIT
// namespaceLink_test.cpp -- the link between two test namespaces leaves nothing behind: no
// namespace, program or socket folder, neither when it ends nor when the process that made it is
// killed midway (then its programs die with it and its guard removes the rest)
#include "tests/support/NamespaceLink.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60); // for what a busy machine does slowly

// What a link made: enough to look for it once it should be gone.
struct Made {
    std::string names[2];
    std::string folder;
    std::vector<pid_t> pids; // the hubs, the wirefilter and the guard
};

Made madeBy(const NamespaceLink& link) {
    Made made;
    made.names[0] = link.name(NamespaceLink::Side::Server);
    made.names[1] = link.name(NamespaceLink::Side::Client);
    made.folder = link.folder();
    made.pids = link.programs();
    made.pids.push_back(link.guard());
    return made;
}

std::string toText(const Made& made) {
    std::ostringstream out;
    out << made.names[0] << "\n" << made.names[1] << "\n" << made.folder << "\n";
    for (pid_t pid : made.pids)
        out << pid << " ";
    out << "\nend\n";
    return out.str();
}

bool fromText(const std::string& text, Made& made) {
    std::istringstream in(text);
    std::string pids, end;
    if (!std::getline(in, made.names[0]) || !std::getline(in, made.names[1]) ||
        !std::getline(in, made.folder) || !std::getline(in, pids) || !std::getline(in, end) ||
        end != "end")
        return false;
    std::istringstream numbers(pids);
    pid_t pid;
    while (numbers >> pid)
        made.pids.push_back(pid);
    return true;
}

bool exists(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0;
}

// A process that runs (an ended one waiting to be reaped does not).
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
           line[close + 2] != 'X';
}

// The first thing of the link still there, or empty.
std::string leftOf(const Made& made) {
    for (const std::string& name : made.names)
        if (exists("/run/netns/" + name))
            return "the namespace " + name;
    if (exists(made.folder))
        return "the folder " + made.folder;
    for (pid_t pid : made.pids)
        if (running(pid))
            return "the process " + std::to_string(pid);
    return std::string();
}

std::string awaitNothingLeft(const Made& made) {
    const Clock::time_point until = Clock::now() + kPatience;
    std::string left = leftOf(made);
    while (!left.empty() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        left = leftOf(made);
    }
    return left;
}

// In a child process: makes a link, tells the parent what it made through out, then waits to
// be killed (at most kPatience). Never returns.
[[noreturn]] void makeAndWait(int out) {
    NamespaceLink link{LinkSettings{}};
    std::string message;
    const std::string text =
        link.open(message) == NamespaceLink::Opened::Ready ? toText(madeBy(link)) : "failed\n";
    if (write(out, text.data(), text.size()) != ssize_t(text.size()))
        _exit(1);
    std::this_thread::sleep_for(kPatience);
    _exit(0);
}

// Reads what the child made until its "end" line, at most kPatience.
bool readMade(int in, Made& made) {
    std::string text;
    const Clock::time_point until = Clock::now() + kPatience;
    char buffer[512];
    while (text.find("end\n") == std::string::npos && text.find("failed") == std::string::npos &&
           Clock::now() < until) {
        pollfd p{in, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        text.append(buffer, size_t(got));
    }
    return fromText(text, made);
}

TEST(NamespaceLink, LeavesNothingBehindWhenItEndsOrItsProcessIsKilled) {
    // Ended: the destructor has removed everything by the time it returns.
    Made made;
    {
        NamespaceLink link{LinkSettings{}};
        std::string message;
        const NamespaceLink::Opened opened = link.open(message);
        if (opened == NamespaceLink::Opened::Unavailable)
            GTEST_SKIP() << message;
        ASSERT_EQ(opened, NamespaceLink::Opened::Ready) << message;
        made = madeBy(link);
        ASSERT_EQ(made.pids.size(), 4u) << "two hubs, the wirefilter and the guard";
        ASSERT_EQ(leftOf(made), "the namespace " + made.names[0]);
    }
    EXPECT_EQ(leftOf(made), "") << "when the link ended";

    // Killed: the process that made the link dies at once, with no destructor run.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        makeAndWait(fds[1]);
    close(fds[1]);
    Made killed;
    const bool told = readMade(fds[0], killed);
    close(fds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(told) << "the child made its link";
    ASSERT_NE(killed.names[0], made.names[0]);
    EXPECT_EQ(awaitNothingLeft(killed), "") << "when the process that made it was killed";
}

} // namespace
