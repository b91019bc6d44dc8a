// SPDX-License-Identifier: MIT
// main.cpp -- skarvion_datagen: writes the game's whole data set into its working folder
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "asteroidModel.h"
#include "dataFiles.h"
#include "hudStrip.h"
#include "hullTexture.h"
#include "rockTextures.h"
#include "shipIcon.h"
#include "shotSprites.h"
#include "skyBox.h"
#include "sounds.h"
#include "tgaWriter.h"
#include "version.h"
#include "writer3ds.h"

namespace {

// Reads the command line, creates the output folders, then generates and writes each group of
// files in turn. One seed is handed to the seeded makers, while the ships are built once without
// it and shared by the catalogue, the models and the icons. Writers return a bool that is gathered
// in ok, so a failure is remembered without stopping the rest. The exit status is 0 on success, 1
// when a folder or file fails and 2 for a usage error.
constexpr uint64_t kDefaultSeed = 20240601;

// The usage text: to stdout for --help, to stderr after a usage error (status 2).
void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skarvion_datagen [--seed N] [--icons ICON_FOLDER] OUTPUT_FOLDER\n"
                 "       skarvion_datagen --help | --version\n"
                 "  writes Data/, Models/, Images/ and Sounds/ of the game into OUTPUT_FOLDER;\n"
                 "  with --icons also the desktop icon, as ICON_FOLDER/SIZE/apps/skarvion.png;\n"
                 "  the same seed (default %llu) always gives the same bytes\n",
                 (unsigned long long)kDefaultSeed);
}

// Accepts decimal text that is used up to its last character, and leaves seed untouched on
// failure.
bool parseSeed(const char* text, uint64_t& seed) {
    // strtoull would read an empty text as 0 and wrap "-1" round to the largest value, so both are
    // refused first.
    if (!text || !*text || *text == '-')
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 10);
    // The end test refuses "12x", where parsing stops at the x.
    if (errno != 0 || *end != '\0')
        return false;
    seed = v;
    return true;
}

// The game's vertex normals need closed, consistently wound meshes: refuse to write any other.
bool writeModel(const std::string& path, const Mesh& mesh, const std::string& objectName,
                const ModelMaterial& material) {
    // The check goes by position, so the vertex copies that splitCreases makes do not count as
    // gaps.
    if (!isClosed(mesh)) {
        std::fprintf(stderr, "skarvion_datagen: %s: the mesh is not closed\n", path.c_str());
        return false;
    }
    return write3ds(path, mesh, objectName, material);
}

bool writeModels(const std::string& out, uint64_t seed, const std::vector<ShipModel>& ships) {
    // In the lines below the call stands to the left of && ok. The other way round, the first
    // failure would skip every later model.
    bool ok = true;
    for (const ShipModel& ship : ships)
        ok = writeModel(out + "/Models/" + ship.fileName, ship.mesh, "Hull",
                        {"Titanium", {200, 204, 210}, "titanium.tga"}) &&
             ok;
    ok = writeModel(out + "/Models/Asteroid_1.3ds", buildAsteroid(seed), "Rock",
                    {"Rock", {150, 140, 125}, "ast01.tga"}) &&
         ok;
    return ok;
}

bool writeImages(const std::string& out, uint64_t seed) {
    const std::string images = out + "/Images/";
    bool ok = true;
    // i = 0 to 2 gives ast01.tga to ast03.tga; the models' rock material names the first.
    for (int i = 0; i < 3; ++i)
        ok = writeTga(images + "ast0" + std::to_string(i + 1) + ".tga", makeRockTexture(i, seed),
                      24) &&
             ok;
    ok = writeTga(images + "titanium.tga", makeHullTexture(seed), 24) && ok;
    ok = writeTga(images + "hud1.tga", makeHudStrip(seed), 32) && ok;
    for (const ShotSprite& sprite : makeShotSprites(seed))
        ok = writeTga(images + sprite.fileName, sprite.image, 32) && ok;
    for (const SkyImage& face : makeSkyBox(seed))
        ok = writeTga(images + face.fileName, face.image, 24, true) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    uint64_t seed = kDefaultSeed;
    std::string out;
    std::string icons;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            // The test for a following argument comes first, so parseSeed is not called when
            // --seed is the last word.
            if (i + 1 >= argc || !parseSeed(argv[i + 1], seed)) {
                std::fprintf(stderr, "skarvion_datagen: --seed needs a whole number\n");
                return 2;
            }
            // Steps over the number, which would otherwise be taken for the output folder.
            ++i;
        } else if (std::strcmp(argv[i], "--icons") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "skarvion_datagen: --icons needs a folder\n");
                return 2;
            }
            icons = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            // Returns at once, before any folder is made; a wrong argument further left has
            // already ended the run with status 2.
            usage(stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("skarvion_datagen %s\n", kSkarvionVersion);
            return 0;
        } else if (out.empty() && argv[i][0] != '-') {
            out = argv[i];
        } else {
            // Reached by an unknown option and also by a second output folder, because out is
            // already filled.
            usage(stderr);
            return 2;
        }
    }
    if (out.empty()) {
        usage(stderr);
        return 2;
    }
    std::error_code error;
    // The folders come before any writer because fopen does not create missing parents. Existing
    // folders are no error, so a data set can be written over an older one.
    for (const char* folder : {"Data", "Models", "Images", "Sounds"}) {
        std::filesystem::create_directories(std::filesystem::path(out) / folder, error);
        if (error) {
            std::fprintf(stderr, "skarvion_datagen: cannot make %s/%s: %s\n", out.c_str(), folder,
                         error.message().c_str());
            return 1;
        }
    }
    // The catalogue's mounts are measured on these same meshes, so both must come from one list.
    // It must not be empty, as the icons take its first ship.
    const std::vector<ShipModel> ships = buildShips();
    bool ok = writeCatalogue(out + "/Data/craft_info.dat", ships);
    ok = writeAsteroidFile(out + "/Data/asteroids.dat", makeAsteroidField(seed)) && ok;
    ok = writeModels(out, seed, ships) && ok;
    ok = writeImages(out, seed) && ok;
    ok = writeSounds(out, seed) && ok;
    ok = writeWindowIcon(out + "/Images/skarvion_icon.tga", ships.front().mesh) && ok;
    // The icon shows the first ship of the catalogue, the bulkiest, which reads best at 48 pixels.
    if (!icons.empty())
        ok = writeShipIcons(icons, ships.front().mesh) && ok;
    // Tested only after everything has been tried, so one run reports all failing files, and those
    // that succeeded stay on disk.
    if (!ok)
        return 1;
    std::printf("skarvion_datagen: game data written to %s (seed %llu)\n", out.c_str(),
                (unsigned long long)seed);
    return 0;
}
