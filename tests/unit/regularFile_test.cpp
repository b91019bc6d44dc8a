// SPDX-License-Identifier: MIT
// regularFile_test.cpp -- the checked opener: regular files are read, anything else is named
#include "platform/regularFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Makes one entry of each kind in a temporary directory (a file, a folder, a FIFO, a socket, and
// links that are good, dangling, looping or lead to a device), then runs a table of names over
// them. For each name openRegularFile and examinePath must report the same problem, and
// fileProblemText must give its wording. A file handle comes back only when there is no problem,
// and the test then reads it and closes it.
TEST(RegularFile, OpensRegularFilesAndNamesEverythingElseWithoutWaiting) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    dir.write("ships.dat", {'o', 'k'});
    ASSERT_EQ(symlink(dir.path("ships.dat").c_str(), dir.path("link-to-file").c_str()), 0);
    ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0); // no writer: fopen would wait forever
    // symlink does not check its target, so loop-a can point to loop-b before that exists; the
    // second link closes the circle.
    ASSERT_EQ(symlink(dir.path("loop-b").c_str(), dir.path("loop-a").c_str()), 0);
    ASSERT_EQ(symlink(dir.path("loop-a").c_str(), dir.path("loop-b").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.path("endless").c_str()), 0);
    ASSERT_EQ(symlink(dir.path("nothing").c_str(), dir.path("dangling").c_str()), 0);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.path("socket");
    // Strictly less, because string::copy adds no terminator: the zeroed address must keep at
    // least one zero byte after the path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // bind is what creates the socket's entry in the directory.
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* name;
        FileProblem problem;
        const char* text;
    } cases[] = {
        {"ships.dat", FileProblem::None, ""},
        {"link-to-file", FileProblem::None, ""},
        {"missing", FileProblem::Missing, "missing"},
        {"dangling", FileProblem::Missing, "missing"},
        {"folder", FileProblem::Folder, "a folder, not a file"},
        {"fifo", FileProblem::Fifo, "a FIFO (named pipe), not a file"},
        {"loop-a", FileProblem::LinkLoop, "a loop of symbolic links"},
        {"endless", FileProblem::Device, "a device, not a file"},
        {"socket", FileProblem::Socket, "a socket, not a file"},
        {"ships.dat/inside", FileProblem::Missing, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedFile checked = openRegularFile(dir.path(c.name).c_str());
        EXPECT_EQ(checked.problem, c.problem);
        EXPECT_EQ(fileProblemText(checked), c.text);
        EXPECT_EQ(examinePath(dir.path(c.name).c_str()).problem, c.problem);
        if (c.problem == FileProblem::None) {
            ASSERT_NE(checked.file, nullptr);
            // Four zeroed bytes for a two-byte file: fread returns 2, and the zeros left over end
            // the string.
            char text[4] = {};
            EXPECT_EQ(std::fread(text, 1, sizeof text, checked.file), 2u); // reads block again
            EXPECT_EQ(std::string(text), "ok");
            std::fclose(checked.file);
        } else {
            EXPECT_EQ(checked.file, nullptr);
        }
    }
    close(server);
    EXPECT_EQ(openRegularFile(nullptr).problem, FileProblem::Missing);
}

} // namespace
