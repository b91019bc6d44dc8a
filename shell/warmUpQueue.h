// SPDX-License-Identifier: MIT
// warmUpQueue.h -- what the set-up leaves for after the first frame: one job an idle pass in the
// menu, so the window shows the game sooner and no frame waits long for one
#pragma once

#include <functional>

// A job makes something the first frame does not show (a sky face out of view, the shield's
// program, the respawn prompt's font). Whoever needs that thing first makes it at once, so a job
// must do nothing when its thing is made already. Jobs run on the GL thread.
using WarmUpJob = std::function<void()>;

// Queues job after those waiting.
void addWarmUpJob(WarmUpJob job);

// A frame is on the screen: from now on the idle passes may run the jobs. Called after each swap.
void noteFrameShown();

// Runs the next job, once a frame has been shown; false when nothing ran (none waits, or no frame
// is shown yet). The menu's idle pass calls it.
bool runWarmUpJob();

// Runs every job that waits, in order, shown frame or not: the flight's start, so that nothing is
// left for the flight to wait on.
void runAllWarmUpJobs();

// How many jobs wait.
int warmUpJobsLeft();

// Drops the waiting jobs unrun and forgets the shown frame (a world taken down in the tests).
void clearWarmUpJobs();
