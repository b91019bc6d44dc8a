// SPDX-License-Identifier: MIT
// frameBench.cpp -- the frame benchmark: the game's own frame and the ceiling's, interleaved in
// one process over one scripted flight on a fixed seed
//
// The game is set up as it sets itself up (initGame, OK clicked, ship 0) and flies a fixed
// script: throttle 5, a slow turn, both guns firing twenty times a second, one 1/60 s step a
// frame. Frames go in blocks: a block of the game's frames (the script's step, then the game's
// drawFrame and swap), then a block of the ceiling's frames of the very same views, and so on,
// so that both sides share every minute of the machine's load. Each frame is timed from before
// its step to after its swap and glFinish.
//
// Usage, in the game's working folder: skarvion-frame-bench [FRAMES [BLOCK [TIMES_FILE]]]
// FRAMES flight frames a side (600), BLOCK frames a block (30); the first two blocks of each
// side are left out of the figures. Prints one line:
//   game-mean-ms game-p99-ms ceiling-mean-ms ceiling-p99-ms game-thread-ms ceiling-thread-ms
//   frames-counted renderer...
// (thread-ms: the mean processor time of the GL thread a frame) and, with TIMES_FILE, writes
// every frame's side, milliseconds and thread milliseconds there. With
// SKARVION_BENCH_STRAIGHTFORWARD=1 the game's side draws by the straightforward path instead of
// the fast one (the figure of the frame as it was). With SKARVION_BENCH_COMPARE=1 the last frame
// of each block is read back on both sides (untimed figures then mean little) and the run fails
// when the ceiling's picture is not the game's: more than one pixel in 10000 off by more than
// 2 in a channel. With SKARVION_BENCH_FRAGMENTS=1 (where GL offers pipeline statistics) it also
// writes on standard error the fragments a pixel of each side: started and passing the depth
// test (the queries cost time: the run's times then mean little).
#include "bench/ceiling.h"
#include "bench/scriptedFlight.h"
#include "flight/LocalPlayer.h"
#include "menu/MenuItem.h"
#include "platform/gl.h"
#include "view/drawMode.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWarmupBlocks = 2; // per side, left out

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds of processor time this thread (the GL thread: vertex work, state, the draw calls
// and their set-up) has used; llvmpipe's rasteriser threads are not in it.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double finishFrame(Clock::time_point start) {
    glutSwapBuffers();
    glFinish();
    const double ms = millisecondsSince(start);
    glutMainLoopEvent(); // the window's events, untimed, as for both sides
    return ms;
}

using Picture = std::vector<unsigned char>;

Picture backBuffer() {
    Picture p(size_t(gScreenWidth) * size_t(gScreenHeight) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, gScreenWidth, gScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// Pixels of a and b (as large) with a channel more than 2 apart.
size_t pixelsApart(const Picture& a, const Picture& b) {
    size_t apart = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        for (size_t c = i; c < i + 3; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > 2) {
                ++apart;
                break;
            }
    return apart;
}

// Fragments a side: those the renderer started shading (GL_ARB_pipeline_statistics_query's
// fragment shader invocations: whole 2 x 2 quads, before the depth test rejects any) and those
// that passed the depth test (GL_SAMPLES_PASSED), summed over the side's frames.
class FragmentCount {
  public:
    void begin() {
        if (!queries_[0])
            glGenQueries(2, queries_);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries_[0]);
        glBeginQuery(GL_SAMPLES_PASSED, queries_[1]);
    }
    void end() {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 value = 0;
        glGetQueryObjectui64v(queries_[0], GL_QUERY_RESULT, &value);
        shaded += double(value);
        glGetQueryObjectui64v(queries_[1], GL_QUERY_RESULT, &value);
        passed += double(value);
        ++frames;
    }
    double perPixel(double total) const {
        return frames ? total / (double(frames) * gScreenWidth * gScreenHeight) : 0;
    }
    double shaded = 0, passed = 0;
    int frames = 0;

  private:
    GLuint queries_[2] = {};
};

struct Figures {
    double mean = 0, p99 = 0;
};

struct Side {
    std::vector<double> frame;  // milliseconds, wall clock
    std::vector<double> thread; // milliseconds of the GL thread's processor time
};

Figures figuresOf(std::vector<double> times) {
    Figures f;
    if (times.empty())
        return f;
    for (double t : times)
        f.mean += t;
    f.mean /= double(times.size());
    std::sort(times.begin(), times.end());
    size_t i = size_t(double(times.size()) * 0.99 + 0.999999);
    i = std::min(std::max<size_t>(i, 1), times.size());
    f.p99 = times[i - 1];
    return f;
}

void record(bool counted, const char* side, double ms, double threadMs, Side& to,
            std::FILE* timesFile) {
    if (counted) {
        to.frame.push_back(ms);
        to.thread.push_back(threadMs);
    }
    if (timesFile)
        std::fprintf(timesFile, "%s %.3f %.3f\n", side, ms, threadMs);
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const int block = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    std::FILE* timesFile = argc > 3 ? std::fopen(argv[3], "w") : nullptr;
    const char* straightforward = std::getenv("SKARVION_BENCH_STRAIGHTFORWARD");
    setFastDrawing(!(straightforward && std::string(straightforward) == "1"));
    const char* fragmentsValue = std::getenv("SKARVION_BENCH_FRAGMENTS");
    const bool countFragments = fragmentsValue && std::string(fragmentsValue) == "1";
    FragmentCount gameFragments, topFragments;
    const char* compareValue = std::getenv("SKARVION_BENCH_COMPARE");
    const bool compare = compareValue && std::string(compareValue) == "1";
    bool picturesAgree = true;
    Picture gamePicture;
    openBenchWindow("Skarvion frame benchmark");
    initGame();
    startScriptedFlight();
    Ceiling ceiling;
    ceiling.build();

    Side game, top;
    std::vector<CeilingFrame> views;
    for (int first = 0, blockNo = 0; first < frames; first += block, ++blockNo) {
        const int count = std::min(block, frames - first);
        views.clear();
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            const double cpu = threadMilliseconds();
            scriptStep(first + i);
            if (countFragments)
                gameFragments.begin();
            drawFrame();
            if (countFragments)
                gameFragments.end();
            if (compare && i == count - 1)
                gamePicture = backBuffer();
            const double ms = finishFrame(start);
            record(blockNo >= kWarmupBlocks, "game", ms, threadMilliseconds() - cpu, game,
                   timesFile);
            views.push_back(CeilingFrame::capture());
        }
        for (const CeilingFrame& view : views) {
            const auto start = Clock::now();
            const double cpu = threadMilliseconds();
            if (countFragments)
                topFragments.begin();
            ceiling.draw(view);
            if (countFragments)
                topFragments.end();
            if (compare && &view == &views.back()) {
                const size_t apart = pixelsApart(gamePicture, backBuffer());
                std::fprintf(stderr, "Block %d: %zu pixels of the ceiling's picture differ\n",
                             blockNo, apart);
                if (apart * 10000 > gamePicture.size() / 3)
                    picturesAgree = false;
            }
            const double ms = finishFrame(start);
            record(blockNo >= kWarmupBlocks, "ceiling", ms, threadMilliseconds() - cpu, top,
                   timesFile);
        }
    }
    if (timesFile)
        std::fclose(timesFile);
    const Figures gameFrame = figuresOf(game.frame), topFrame = figuresOf(top.frame);
    const Figures gameThread = figuresOf(game.thread), topThread = figuresOf(top.thread);
    if (countFragments)
        std::fprintf(
            stderr,
            "fragments a pixel: game %.3f shaded %.3f passed, ceiling %.3f shaded %.3f passed\n",
            gameFragments.perPixel(gameFragments.shaded),
            gameFragments.perPixel(gameFragments.passed),
            topFragments.perPixel(topFragments.shaded), topFragments.perPixel(topFragments.passed));
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("%.3f %.3f %.3f %.3f %.3f %.3f %zu %s\n", gameFrame.mean, gameFrame.p99,
                topFrame.mean, topFrame.p99, gameThread.mean, topThread.mean, game.frame.size(),
                renderer ? reinterpret_cast<const char*>(renderer) : "unknown");
    return picturesAgree ? 0 : 1;
}
