// SPDX-License-Identifier: MIT
// lineFile_test.cpp -- a log on a full disk: it ends on a whole line, says so once, and the
// writes after it cost nothing
#include "platform/lineFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// Lines of one length written until the disk is full, flushed after each line (the event log) or
// left to stdio's buffer (the frame log): the file holds whole lines only, as many as fitted.
TEST(LineFile, OnAFullDiskEndsOnAWholeLineAndSaysSoOnce) {
    struct Case {
        size_t lineLength; // with its newline
        bool flushEachLine;
        rlim_t limit; // bytes the "disk" takes
    } cases[] = {
        {40, true, 1000}, {40, false, 1000}, {37, false, 100000}, {1000, true, 999}, {7, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lineLength << "-byte lines, "
                     << (c.flushEachLine ? "flushed" : "buffered") << ", " << c.limit << " bytes");
        TempDir dir;
        const std::string path = dir.path("log");
        const std::string line = std::string(c.lineLength - 1, 'x') + "\n";
        StderrPipe captured;
        {
            FileSizeLimit full(c.limit);
            std::FILE* file = createLineFile(path.c_str(), "test log");
            ASSERT_NE(file, nullptr);
            for (int i = 0; i < 5000; ++i) { // more than any case's limit holds
                EXPECT_EQ(std::fputs(line.c_str(), file) >= 0, true);
                if (c.flushEachLine) {
                    EXPECT_EQ(std::fflush(file), 0) << "the game goes on as if written";
                }
            }
            EXPECT_EQ(std::fclose(file), 0);
        }
        const std::string err = captured.end();
        const std::string text = contents(path);
        EXPECT_EQ(text.size(), c.limit / c.lineLength * c.lineLength) << "every line that fitted";
        EXPECT_TRUE(text.empty() || text.back() == '\n') << "cut mid-line";
        EXPECT_EQ(err, lineFileStoppedLine("test log", path.c_str(), EFBIG) + "\n");
        EXPECT_EQ(count(err, "stopped"), 1u);
    }
}

TEST(LineFile, NeverOverwritesAFileAndSaysNothingWhenAllFits) {
    TempDir dir;
    const std::string path = dir.path("log");
    std::FILE* file = createLineFile(path.c_str(), "test log");
    ASSERT_NE(file, nullptr);
    testing::internal::CaptureStderr();
    std::fputs("one\ntwo\n", file);
    std::fclose(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(contents(path), "one\ntwo\n");
    errno = 0;
    EXPECT_EQ(createLineFile(path.c_str(), "test log"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(contents(path), "one\ntwo\n");
}
