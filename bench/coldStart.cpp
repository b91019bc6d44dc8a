// SPDX-License-Identifier: MIT
// coldStart.cpp -- skarvion-cold-start GAME FOLDER: starts the game program GAME in FOLDER with
// firstFrameShown preloaded and prints the milliseconds from before the process was made to its
// first frame shown. Any build of the game can be measured so, an earlier one beside this one.
// The game's own files go to a folder of their own for the run, so no player's settings count.
#include <cstdint>
#include <fcntl.h>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

int64_t steadyNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

[[noreturn]] void runGame(const char* game, const char* folder, int report) {
    if (chdir(folder) != 0 || dup2(report, 3) != 3)
        _exit(127);
    const int quiet = open("/dev/null", O_WRONLY); // the launcher's number is the only output
    if (quiet < 0 || dup2(quiet, 1) != 1 || dup2(quiet, 2) != 2)
        _exit(127);
    setenv("LD_PRELOAD", SKARVION_FIRST_FRAME_SHOWN, 1);
    char name[] = "skarvion";
    char* arguments[] = {name, nullptr};
    execv(game, arguments);
    _exit(127);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME FOLDER\n", argv[0]);
        return 2;
    }
    char* game = realpath(argv[1], nullptr); // the folder changes before it is started
    if (!game) {
        std::fprintf(stderr, "%s: no program %s\n", argv[0], argv[1]);
        return 2;
    }
    char home[] = "/tmp/skarvion-cold-start-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        setenv(variable, home, 1);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 1;
    const int64_t begin = steadyNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        runGame(game, argv[2], pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int64_t shown = 0;
    const bool got = child > 0 && read(pipeEnds[0], &shown, sizeof shown) == sizeof shown;
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    const std::string remove = std::string("rm -rf ") + home;
    if (std::system(remove.c_str()) != 0)
        return 1;
    if (!got) {
        std::fprintf(stderr, "%s: %s showed no frame\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%.3f\n", double(shown - begin) / 1e6);
    return 0;
}
