// SPDX-License-Identifier: MIT
// userPath_test.cpp -- the player's log paths: absolute as given, relative from the start folder
#include "shell/userPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(ResolveUserPath, RelativePathsFromTheStartFolderElseTheWorkingFolder) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* startDir; // nullptr: unset
        const char* path;
        std::string resolved;
    } cases[] = {
        {"/home/pilot", "events.jsonl", "/home/pilot/events.jsonl"},
        {"/home/pilot/", "logs/../events.jsonl", "/home/pilot/events.jsonl"},
        {"/home/pilot", "./a/b.log", "/home/pilot/a/b.log"},
        {"/home/pilot", "/tmp/x//y.log", "/tmp/x/y.log"}, // absolute: the start folder is not used
        {nullptr, "events.jsonl", cwd + "/events.jsonl"},
        {"", "events.jsonl", cwd + "/events.jsonl"},
        {"relative/dir", "events.jsonl", cwd + "/events.jsonl"}, // only an absolute folder counts
        {"/home/pilot", "", ""},
    };
    for (const Case& c : cases) {
        if (c.startDir)
            setenv(kStartDirVariable, c.startDir, 1);
        else
            unsetenv(kStartDirVariable);
        EXPECT_EQ(resolveUserPath(c.path), c.resolved)
            << "start " << (c.startDir ? c.startDir : "(unset)") << ", path " << c.path;
    }
    EXPECT_EQ(resolveUserPath(nullptr), "");
    unsetenv(kStartDirVariable);
}
