// SPDX-License-Identifier: MIT
// warmUpQueue.cpp -- the set-up's leftover jobs, first in first out
#include "shell/warmUpQueue.h"

#include <deque>
#include <utility>

namespace {
std::deque<WarmUpJob> jobs;
bool frameShown = false; // before the first frame every moment goes to showing it
} // namespace

void addWarmUpJob(WarmUpJob job) {
    if (job)
        jobs.push_back(std::move(job));
}

void noteFrameShown() {
    frameShown = true;
}

bool runWarmUpJob() {
    if (!frameShown || jobs.empty())
        return false;
    const WarmUpJob job = std::move(jobs.front());
    jobs.pop_front(); // first: a job that queues another finds the queue as it should be
    job();
    return true;
}

void runAllWarmUpJobs() {
    while (!jobs.empty()) {
        const WarmUpJob job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }
}

int warmUpJobsLeft() {
    return int(jobs.size());
}

void clearWarmUpJobs() {
    jobs.clear();
    frameShown = false;
}
