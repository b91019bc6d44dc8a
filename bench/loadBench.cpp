// SPDX-License-Identifier: MIT
// loadBench.cpp -- loading .3ds files: the game's reader side by side with lib3ds on each file
#include "assets/Reader3ds.h"
#include "bench/benchPaths.h"

#include <benchmark/benchmark.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <string>
#include <vector>

namespace {

// The large real-world models, where a slow reader would show; each is skipped when absent.
const char* const kLargeFixtures[] = {"assimp-nonbsd-pyramob.3DS", "meshlab-SaddleCos.3DS",
                                      "meshlab-bunny10k_textured.3ds"};

// Large fixtures come first, then the game's own models, all as full paths. An empty fixtures
// folder name skips the first group, and a fixture that reads as no bytes, absent or empty, is
// left out.
std::vector<std::string> modelFiles() {
    std::vector<std::string> files;
    const std::string fixtures = benchFixturesDir();
    if (!fixtures.empty())
        for (const char* name : kLargeFixtures)
            if (!readWholeFile(fixtures + "/3ds/" + name).empty())
                files.push_back(fixtures + "/3ds/" + name);
    for (const std::string& model : filesEndingWith(benchGamePath("Models"), ".3ds"))
        files.push_back(model);
    return files;
}

// One reader serves all the iterations, so its construction is not timed.
void loadWithReader(benchmark::State& state, const std::string& path) {
    int messages = 0;
    Reader3ds reader([&messages](const char*, const char*) { ++messages; });
    size_t triangles = 0;
    for (auto _ : state) {
        // A fresh scene each time keeps loads from piling up; its destruction falls inside the
        // timed loop, as lib3ds_file_free does on the other side.
        Scene3ds scene;
        if (!reader.load(scene, path.c_str())) {
            state.SkipWithError("the reader could not load the file");
            return;
        }
        // Starts again at zero so the counter holds one load's triangles, not the sum over the
        // iterations.
        triangles = 0;
        for (const Mesh3ds& mesh : scene.meshes)
            triangles += mesh.faces.size();
        benchmark::DoNotOptimize(scene.meshes.data());
    }
    state.counters["triangles"] = double(triangles);
    state.counters["messages"] = messages;
}

void loadWithLib3ds(benchmark::State& state, const std::string& path) {
    size_t triangles = 0;
    for (auto _ : state) {
        Lib3dsFile* file = lib3ds_file_load(path.c_str());
        if (!file) {
            state.SkipWithError("lib3ds could not load the file");
            return;
        }
        triangles = 0;
        // lib3ds chains its meshes in a linked list, and faces is a count here, so it is added
        // directly.
        for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next)
            triangles += mesh->faces;
        benchmark::DoNotOptimize(file);
        // The caller owns the loaded file; without this each iteration would leak a whole model.
        lib3ds_file_free(file);
    }
    state.counters["triangles"] = double(triangles);
}

// Names "load3ds/<file>/skarvion" and "load3ds/<file>/lib3ds": ./bench pairs them by file.
const bool kRegistered = [] {
    // Runs during static initialisation, since the list of files is known only at run time.
    // RegisterBenchmark keeps its own copy of path, which therefore outlives this temporary list.
    for (const std::string& path : modelFiles()) {
        const std::string name = "load3ds/" + baseName(path);
        benchmark::RegisterBenchmark((name + "/skarvion").c_str(), loadWithReader, path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/lib3ds").c_str(), loadWithLib3ds, path)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
