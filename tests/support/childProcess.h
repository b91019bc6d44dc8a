// SPDX-License-Identifier: MIT
// childProcess.h -- programs a test starts and ends: run to the end with a limit, or kept
// running beside the test and tied to its life
//
// Every program is named by its full path and given its arguments as they are: no shell reads
// them. Nothing here waits without a limit.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The full path of an executable program called name, looked for on PATH and then in /usr/sbin,
// /sbin, /usr/bin and /bin (root's tools such as ip are not on every PATH). Empty when none.
std::string findProgram(const std::string& name);

struct ChildSettings {
    std::vector<std::string> argv; // argv[0] is the program's full path
    int netns = -1;                // a network namespace to run the program in; -1: the test's
    int input = -1;                // its standard input; -1: /dev/null
    std::string log;               // a file for its standard output and error, appended to
    int output = -1;               // else where they go; -1: /dev/null
    bool ownSession = false;       // in a session of its own: it outlives the test (else it
                                   // is killed when the thread that started it ends)
};

// Starts the program and returns its process id, or -1 with the system's reason in error.
pid_t startChild(const ChildSettings& settings, std::string& error);

// Waits at most limitMs for the child to end. Its exit status (0 to 255), 128 + the signal that
// ended it, or -1 when it was still running at the limit (it is left running then).
int awaitChild(pid_t pid, uint32_t limitMs);

// Asks the child to end (SIGTERM), waits at most limitMs, then kills it (SIGKILL) and reaps it.
void endChild(pid_t pid, uint32_t limitMs);

// Runs argv to its end, at most limitMs (then kills it), with its output and errors kept in
// output. Its exit status, or -1 when it could not start or ran past the limit.
int runProgram(const std::vector<std::string>& argv, uint32_t limitMs, std::string& output);
