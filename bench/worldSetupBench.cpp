// SPDX-License-Identifier: MIT
// worldSetupBench.cpp -- the world set-up (initGame) end to end against the generated data, in a
// window made as the game makes its own, then the first frame shown (swapped and finished), then
// what the set-up left for the menu's idle passes (the warm-up), all run at once. initGame runs
// once per process, so each process gives one figure; bench/runAll.sh runs it several times.
// bench/peerSetupBench.sh builds this same file against an earlier version's tree, so both sides
// of the comparison are measured by the same code; a tree without a warm-up has none to time.
#include "bench/benchPaths.h"
#include "platform/gl.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#if __has_include("shell/warmUpQueue.h")
#include "shell/warmUpQueue.h"
#include "view/skyBox.h"
#define SKARVION_BENCH_WARM_UP 1
#endif

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024; // kilobytes on Linux
}

double millisecondsBetween(Clock::time_point begin, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - begin).count();
}

// The warm-up's jobs run back to back, finished: what the set-up moved after the first frame.
double warmUpMilliseconds(benchmark::State& state) {
#ifdef SKARVION_BENCH_WARM_UP
    state.counters["warm_up_jobs"] = warmUpJobsLeft();
    state.counters["sky_faces_after_first_frame"] = skyFacesWaiting();
    const auto begin = Clock::now();
    runAllWarmUpJobs();
    glFinish();
    return millisecondsBetween(begin, Clock::now());
#else
    (void)state;
    return 0; // everything was made by initGame
#endif
}

void BM_initGame(benchmark::State& state) {
    for (auto _ : state) {
        const double before = peakResidentMegabytes();
        const auto begin = Clock::now();
        initGame();
        glFinish(); // the uploads and display lists are made, not just queued
        const auto setUp = Clock::now();
        onDisplay(); // the menu's first frame, as the game's first display draws it
        glFinish();  // and on the screen
        const auto shown = Clock::now();
        state.SetIterationTime(millisecondsBetween(begin, setUp) / 1000);
        state.counters["first_frame_ms"] = millisecondsBetween(begin, shown);
        state.counters["warm_up_ms"] = warmUpMilliseconds(state);
        state.counters["peak_rss_mb"] = peakResidentMegabytes();
        state.counters["setup_rss_growth_mb"] = peakResidentMegabytes() - before;
    }
}
BENCHMARK(BM_initGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (chdir(benchGamePath("").c_str()) != 0) {
        std::fprintf(stderr, "%s: no game folder at %s\n", argv[0], benchGamePath("").c_str());
        return 1;
    }
    openGameWindow("Skarvion world set-up");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
