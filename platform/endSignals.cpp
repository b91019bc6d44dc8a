// SPDX-License-Identifier: MIT
// endSignals.cpp -- a flag the signal handler sets and the game loop reads
#include "platform/endSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught = 0;

// Async-signal-safe: one store, nothing else.
void noteSignal(int number) {
    if (caught == 0)
        caught = number;
}

} // namespace

void catchEndSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND; // the second one is the default's again
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        sigaction(number, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) // ignored by whoever started the game (nohup): kept
            sigaction(number, &action, nullptr);
    }
}

int endSignalCaught() {
    return caught;
}
