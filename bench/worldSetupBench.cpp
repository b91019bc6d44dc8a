// SPDX-License-Identifier: MIT
// worldSetupBench.cpp -- the world set-up (initGame) end to end against the generated data, in a
// window made as the game makes its own. initGame runs once per process, so each process gives
// one figure; ./bench runs it several times.
#include "bench/benchPaths.h"
#include "platform/gl.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024; // kilobytes on Linux
}

void BM_initGame(benchmark::State& state) {
    for (auto _ : state) {
        const double before = peakResidentMegabytes();
        const auto begin = std::chrono::steady_clock::now();
        initGame();
        glFinish(); // the uploads and display lists are made, not just queued
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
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
