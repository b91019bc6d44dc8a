// SPDX-License-Identifier: MIT
// generator_test.cpp -- the generator writes the whole data set, byte for byte the same per seed
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "dataFolder.h"

namespace {

// Checks the generator from outside, by its exit status and the files it leaves in temporary
// folders. Output is compared byte for byte between runs, with the game folder and across seeds,
// and bad command lines must be refused. filesUnder lists regular files by their path relative to
// folder, in the form kGeneratedFiles uses; directories are left out, so an empty one goes
// unnoticed.
std::set<std::string> filesUnder(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

} // namespace

// Neither run passes --seed, so this also shows that the default seed is the same on each run.
TEST(Generator, TheSameSeedGivesTheSameBytesInEveryFile) {
    TempFolder first, second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_EQ(runGenerator({first.path()}), 0);
    ASSERT_EQ(runGenerator({second.path()}), 0);
    // Exactly the game's data: nothing missing, nothing else (the shield program ships apart).
    EXPECT_EQ(filesUnder(first.path()),
              std::set<std::string>(kGeneratedFiles.begin(), kGeneratedFiles.end()));
    for (const std::string& file : kGeneratedFiles) {
        std::vector<uint8_t> a = readBytes(first.path() + "/" + file);
        // readBytes gives empty bytes for a missing file, so without this check a file missing
        // from both folders would count as equal.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == readBytes(second.path() + "/" + file)) << file << " differs between runs";
    }
}

// Needs a game folder that is already built. A file left there by an older generator or another
// seed fails here.
TEST(Generator, TheBuildWroteWhatTheGeneratorGivesForTheConfiguredSeed) {
    TempFolder folder;
    ASSERT_EQ(runGenerator({"--seed", SKARVION_DATA_SEED, folder.path()}), 0);
    for (const std::string& file : kGeneratedFiles)
        EXPECT_TRUE(readBytes(gameFile(file)) == readBytes(folder.path() + "/" + file))
            << file << " in the game folder is not the generator's output";
}

TEST(Generator, AnotherSeedChangesTheRandomDataAndKeepsTheShips) {
    TempFolder one, other;
    ASSERT_EQ(runGenerator({"--seed", "1", one.path()}), 0);
    ASSERT_EQ(runGenerator({"--seed", "2", other.path()}), 0);
    // Captures by reference, so both folders must outlive it, and reads the files afresh on each
    // call.
    auto same = [&](const std::string& file) {
        return readBytes(one.path() + "/" + file) == readBytes(other.path() + "/" + file);
    };
    for (const char* file : {"Data/asteroids.dat", "Models/Asteroid_1.3ds", "Images/sky_ft.tga",
                             "Images/ast01.tga", "Images/titanium.tga", "Sounds/ambient.wav",
                             "Sounds/lightning_fire.wav", "Sounds/death.wav"})
        EXPECT_FALSE(same(file)) << file << " does not follow the seed";
    // Ships and craft data must match to the last byte, so even one random draw that reaches them
    // fails the test.
    for (const char* file : {"Models/Attack_Ship.3ds", "Models/Fighter.3ds", "Models/X-Wing.3ds",
                             "Data/craft_info.dat"})
        EXPECT_TRUE(same(file)) << file << " should not depend on the seed";
}

TEST(Generator, RefusesBadArgumentsAndWritesNothing) {
    TempFolder folder;
    // The test never creates this folder, so its existence would mean that the generator began its
    // output before refusing the arguments.
    const std::string out = folder.path() + "/out";
    const std::vector<std::vector<std::string>> cases = {
        {},                                         // no output folder
        {"--seed"},                                 // seed without a value
        {"--seed", "twelve", out},                  // not a number
        {"--seed", "-3", out},                      // negative
        {"--seed", "12x", out},                     // trailing junk
        {"--seed", "99999999999999999999999", out}, // beyond 64 bits
        {"--colour", "red", out},                   // unknown option
        {out, out + "2"},                           // two output folders
    };
    for (const auto& arguments : cases) {
        std::string shown;
        // The quotes show where each argument starts and ends in a failure message.
        for (const std::string& a : arguments)
            shown += "'" + a + "' ";
        // 2 stands for a refused command line, so a crash, which runGenerator reports as -1, does
        // not count as a refusal.
        EXPECT_EQ(runGenerator(arguments), 2) << shown;
        // out is shared and not removed between cases, so one case that creates it makes the later
        // ones fail here as well.
        EXPECT_FALSE(std::filesystem::exists(out)) << shown;
    }
}
