// SPDX-License-Identifier: MIT
// FullDisk.h -- a "full disk" for tests of what the game writes: a file-size limit on the test
// process, and standard error caught in a pipe the limit does not cut
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

// A file-size limit for this process while it lives (the disk "full" past limit bytes), with
// SIGXFSZ ignored so a write past it fails instead of ending the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

// Standard error into a pipe while it lives (gtest's capture is a file, which the limit would
// cut); the text is read when it ends.
class StderrPipe {
  public:
    StderrPipe() {
        std::fflush(stderr);
        if (pipe(ends_) == 0) {
            saved_ = dup(2);
            dup2(ends_[1], 2);
        }
    }
    std::string end() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        close(ends_[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(ends_[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        close(ends_[0]);
        return text;
    }

  private:
    int ends_[2] = {-1, -1};
    int saved_ = -1;
};
