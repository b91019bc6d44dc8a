// SPDX-License-Identifier: MIT
// childProcess.cpp -- fork and exec with the child's namespace, input and output set before the
// program starts, and bounded waits for its end
#include "tests/support/childProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Forks a child, arranges its lifetime, network namespace and standard streams, then executes the
// program, and reaps it under a deadline. startChild does the work that needs memory before the
// fork, and becomeChild finishes with plain system calls on the other side. awaitChild polls for
// the end, and endChild builds on it to go from a request to a kill. runProgram joins them all: it
// starts the child on a pipe, collects the output, then reaps the child.
constexpr uint32_t kPollMs = 5; // how often a wait looks at the child again

bool executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// In the child, between fork and exec: only system calls, nothing that allocates. Never returns.
[[noreturn]] void becomeChild(const ChildSettings& s, char* const* argv, pid_t parent, int logFd) {
    // The parent check must follow prctl: a parent that died earlier sends no signal, and the
    // changed parent id is then the one sign of it.
    if (s.ownSession)
        setsid();
    else if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(126); // the test is already gone: the program must not outlive it
    if (s.netns >= 0 && setns(s.netns, CLONE_NEWNET) != 0)
        _exit(125);
    const int in = s.input >= 0 ? s.input : open("/dev/null", O_RDONLY);
    // dup2 leaves its copies without close-on-exec, so 0, 1 and 2 survive execv while the
    // close-on-exec originals vanish.
    if (in < 0 || dup2(in, 0) < 0 || dup2(logFd, 1) < 0 || dup2(logFd, 2) < 0)
        _exit(124);
    execv(argv[0], argv);
    // Reached when execv fails. startChild has already returned a pid by then, so set-up failures
    // show as exit statuses 124 to 127 from awaitChild.
    _exit(127);
}

} // namespace

std::string findProgram(const std::string& name) {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        size_t start = 0;
        while (start <= all.size()) {
            // min turns "not found" into the string's end. Empty entries are skipped: "/a::/b"
            // gives "/a" and "/b".
            const size_t end = std::min(all.find(':', start), all.size());
            if (end > start)
                folders.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const char* folder : {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
        folders.emplace_back(folder);
    for (const std::string& folder : folders)
        if (executable(folder + "/" + name))
            return folder + "/" + name;
    return std::string();
}

pid_t startChild(const ChildSettings& settings, std::string& error) {
    if (settings.argv.empty() || !executable(settings.argv[0])) {
        error = "no program " + (settings.argv.empty() ? std::string() : settings.argv[0]);
        return -1;
    }
    // Built before the fork because the child must not allocate; the pointers borrow the strings
    // in settings.argv.
    std::vector<char*> argv;
    for (const std::string& a : settings.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A log path wins over output. The output descriptor is duplicated, so closing logFd below
    // leaves the caller's own open.
    int logFd = -1;
    if (!settings.log.empty())
        logFd = open(settings.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    else if (settings.output >= 0)
        logFd = fcntl(settings.output, F_DUPFD_CLOEXEC, 0);
    else
        logFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (logFd < 0) {
        error = "cannot open " + settings.log + ": " + std::strerror(errno);
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        becomeChild(settings, argv.data(), parent, logFd);
    // Saved first, since close may overwrite errno.
    const int forkError = errno;
    close(logFd);
    if (pid < 0)
        error = std::string("fork: ") + std::strerror(forkError);
    return pid;
}

int awaitChild(pid_t pid, uint32_t limitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        int status = 0;
        // WNOHANG makes a limit of 0 a single look. A child killed by signal 9 yields 137.
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (got < 0)
            return errno == ECHILD ? 0 : -1; // reaped already
        if (std::chrono::steady_clock::now() >= until)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

void endChild(pid_t pid, uint32_t limitMs) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (awaitChild(pid, limitMs) >= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0); // SIGKILL cannot be held off: this returns at once
}

int runProgram(const std::vector<std::string>& argv, uint32_t limitMs, std::string& output) {
    output.clear();
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        output = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    ChildSettings settings;
    settings.argv = argv;
    settings.output = pipeFds[1];
    std::string error;
    const pid_t pid = startChild(settings, error);
    // While this copy of the write end stayed open, the read below would never see the end of
    // output.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        output = error;
        return -1;
    }
    // One deadline covers reading and reaping: with 20000 ms, output that ends after 15000 leaves
    // 5000 for the exit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0)
            break;
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break; // the end of its output: it has ended or closed it
        output.append(buffer, size_t(got));
    }
    close(pipeFds[0]);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    // Clamped because a negative remainder would become a huge unsigned limit.
    const int status = awaitChild(pid, uint32_t(std::max<int64_t>(left.count(), 0)));
    if (status < 0)
        endChild(pid, 0);
    return status;
}
