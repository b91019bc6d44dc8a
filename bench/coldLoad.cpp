// SPDX-License-Identifier: MIT
// coldLoad.cpp -- one .3ds load in a fresh process, by the game's reader or by lib3ds: the first
// call's cost (the code not yet in the caches, the allocator untouched), which a loop of loads
// hides. The file itself is in the page cache, as it is for the game after its first start.
//
// Usage: skarvion-cold-load --list          prints the files the loading benchmarks read
//        skarvion-cold-load READER PATH     READER skarvion or lib3ds; prints the microseconds
#include "assets/Reader3ds.h"
#include "bench/benchPaths.h"

#include <chrono>
#include <cstdio>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <string>

namespace {

bool loadOnce(const std::string& reader, const char* path, size_t& triangles) {
    triangles = 0;
    if (reader == "lib3ds") {
        Lib3dsFile* file = lib3ds_file_load(path);
        if (!file)
            return false;
        for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next)
            triangles += mesh->faces;
        lib3ds_file_free(file);
        return true;
    }
    Reader3ds game([](const char*, const char*) {});
    Scene3ds scene;
    if (!game.load(scene, path))
        return false;
    for (const Mesh3ds& mesh : scene.meshes)
        triangles += mesh.faces.size();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const std::string& path : benchModelFiles())
            std::printf("%s\n", path.c_str());
        return 0;
    }
    if (argc != 3 || (std::string(argv[1]) != "skarvion" && std::string(argv[1]) != "lib3ds")) {
        std::fprintf(stderr, "usage: %s --list | %s skarvion|lib3ds PATH\n", argv[0], argv[0]);
        return 2;
    }
    size_t triangles = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = loadOnce(argv[1], argv[2], triangles);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (!loaded) {
        std::fprintf(stderr, "%s: %s could not load %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    std::printf("%.1f %zu\n", us, triangles);
    return 0;
}
