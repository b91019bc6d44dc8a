// SPDX-License-Identifier: MIT
// userFiles_test.cpp -- the XDG folders, bounded reads, atomic writes that keep a player's link and
// never leave a part-written file, and damaged files moved aside rather than lost
#include "platform/userFiles.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the names directly inside folder, hidden ones included and without going into subfolders,
// so a leftover temporary file raises the count whatever it is called.
std::size_t entries(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(UserFiles, FoldersFollowTheXdgVariablesAndFallBackToHome) {
    // An absolute value is used with /skarvion added. Unset, empty and relative values all count
    // as no value and fall back to the folder's usual place under HOME, so "relative/conf" gives
    // /home/p/.config/skarvion.
    const struct {
        UserFolder kind;
        const char* variable;
        const char* value;
        const char* expected;
    } cases[] = {
        {UserFolder::Config, "XDG_CONFIG_HOME", "/x/conf", "/x/conf/skarvion"},
        {UserFolder::Config, "XDG_CONFIG_HOME", nullptr, "/home/p/.config/skarvion"},
        {UserFolder::Config, "XDG_CONFIG_HOME", "relative/conf", "/home/p/.config/skarvion"},
        {UserFolder::State, "XDG_STATE_HOME", "/x/state", "/x/state/skarvion"},
        {UserFolder::State, "XDG_STATE_HOME", "", "/home/p/.local/state/skarvion"},
        {UserFolder::Data, "XDG_DATA_HOME", "/x/data", "/x/data/skarvion"},
        {UserFolder::Data, "XDG_DATA_HOME", nullptr, "/home/p/.local/share/skarvion"},
    };
    ScopedVariable home("HOME", "/home/p");
    for (const auto& c : cases) {
        ScopedVariable xdg(c.variable, c.value);
        EXPECT_EQ(userFolder(c.kind), c.expected) << c.variable << "=" << (c.value ? c.value : "");
    }
    // With no XDG value and a HOME that is not absolute there is no base left, so the answer is an
    // empty string and not a path that would depend on the working folder.
    ScopedVariable noXdg("XDG_DATA_HOME", nullptr);
    ScopedVariable relativeHome("HOME", "p");
    EXPECT_EQ(userFolder(UserFolder::Data), "");
}

TEST(UserFiles, MakeFoldersCreatesTheWholePathAndNamesAFileInTheWay) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    EXPECT_TRUE(makeFolders(dir.path("a/b/c"), error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("a/b/c")));
    EXPECT_TRUE(makeFolders(dir.path("a/b/c"), error)) << "an existing folder is fine";
    dir.write("file", {'x'});
    // A plain file stands where a folder is needed, so the path cannot be made, and the message
    // has to name what blocks it.
    EXPECT_FALSE(makeFolders(dir.path("file/sub"), error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_FALSE(makeFolders("", error));
}

TEST(UserFiles, ReadsWholeFilesAndRefusesWhatIsNotOneOrTooLarge) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    dir.write("small", {'a', 'b', 'c'});
    // One byte over the limit of 100 passed to the reads below.
    dir.write("large", std::vector<uint8_t>(101, 'x'));
    std::filesystem::create_directory(dir.path("folder"));
    // Opening a FIFO for reading normally waits until someone opens it for writing. A reader that
    // did so would hang here instead of failing.
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);

    const UserFileText small = readUserFile(dir.path("small"), 100);
    EXPECT_TRUE(small.present);
    EXPECT_EQ(small.text, "abc");
    // A missing file is neither present nor refused, so a caller can tell a first start from a
    // file it must not touch.
    const UserFileText missing = readUserFile(dir.path("none"), 100);
    EXPECT_FALSE(missing.present || missing.refused);
    for (const char* name : {"large", "folder", "fifo"}) {
        const UserFileText refused = readUserFile(dir.path(name), 100);
        EXPECT_TRUE(refused.refused && !refused.present) << name;
        EXPECT_FALSE(refused.problem.empty()) << name;
        // The file of 101 bytes must not come back as its first 100: a refusal carries a problem
        // and no text at all.
        EXPECT_TRUE(refused.text.empty()) << name;
    }
}

TEST(UserFiles, WritesReplaceTheFileWholeAndLeaveNoTemporaryBehind) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    const std::string path = dir.path("state.toml");
    ASSERT_TRUE(writeUserFile(path, "first\n", error)) << error;
    // The first write creates the file and this one replaces it. Text added to the end would read
    // back as both lines.
    ASSERT_TRUE(writeUserFile(path, "second\n", error)) << error;
    EXPECT_EQ(readUserFile(path, 100).text, "second\n");
    // Only state.toml may remain; a temporary file left by either write would make this 2.
    EXPECT_EQ(entries(dir.path("")), 1u);
}

TEST(UserFiles, AWriteNeverGoesThroughALinkOrLeavesAPartOnFailure) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    const std::string target = dir.write("elsewhere", {'k', 'e', 'e', 'p'});
    const std::string link = dir.path("settings.toml");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // The write is refused, not sent through the link and not put in the link's place. The target
    // must still read "keep" afterwards.
    EXPECT_FALSE(writeUserFile(link, "new\n", error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_EQ(readUserFile(target, 100).text, "keep");

    // Writing does not create missing parent folders; that is left to makeFolders.
    EXPECT_FALSE(writeUserFile(dir.path("no/such/folder/file"), "x", error));
    if (geteuid() != 0) { // root writes into read-only folders anyway
        std::filesystem::create_directory(dir.path("locked"));
        // Mode 0500 lets the owner list and enter the folder but create nothing in it, so the
        // write fails while entries can still count what is there.
        chmod(dir.path("locked").c_str(), 0500);
        EXPECT_FALSE(writeUserFile(dir.path("locked/file"), "x", error));
        EXPECT_EQ(entries(dir.path("locked")), 0u);
    }
}

TEST(UserFiles, DamagedFilesAreMovedAsideUnderNewNames) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path("records.toml");
    dir.write("records.toml", {'1'});
    EXPECT_EQ(moveAside(path), path + ".bad");
    // The first move freed the name, so the file can be made again. With .bad taken, the next move
    // has to pick .bad.2; reusing .bad would lose the older contents, which the two reads below
    // check.
    dir.write("records.toml", {'2'});
    EXPECT_EQ(moveAside(path), path + ".bad.2");
    EXPECT_EQ(readUserFile(path + ".bad", 10).text, "1");
    EXPECT_EQ(readUserFile(path + ".bad.2", 10).text, "2");
    // With nothing to move, the result is an empty string and no new name.
    EXPECT_EQ(moveAside(dir.path("missing")), "");
}

} // namespace
