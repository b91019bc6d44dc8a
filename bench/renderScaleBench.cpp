// SPDX-License-Identifier: MIT
// renderScaleBench.cpp -- the automatic render scale on this machine: the scale it settles at,
// the frame there against the frame at full scale (interleaved blocks over one scripted flight),
// and the two pictures of one view
//
// Usage, in the game's working folder: skarvion-scale-bench [FRAMES [PICTURE_STEM]]
// The game is set up and flies the frame benchmark's script without its turn; for FRAMES frames
// (600) the automatic mode moves the scale, aiming at 60 frames a second; then blocks of 30 frames
// at the scale reached and 30 at full scale alternate for FRAMES frames a side. Prints one line:
//   scale-reached scaled-mean-ms full-mean-ms scaled-p99-ms full-p99-ms scaled-cpu-ms full-cpu-ms
//   width height renderer
// (cpu-ms: the process's processor time a frame, the renderer's threads included)
// With PICTURE_STEM, writes the last view at the scale compared and at full scale as
// PICTURE_STEM-scaled.ppm and PICTURE_STEM-full.ppm.
#include "bench/sampleStats.h"
#include "bench/scriptedFlight.h"
#include "platform/gl.h"
#include "shell/frameLoop.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "shell/worldSetup.h"
#include "view/renderScale.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlock = 30;

// One frame: the script's step, the game's frame, the swap; milliseconds to the end of glFinish.
double timedFrame(int frame) {
    const auto start = Clock::now();
    scriptStep(frame, false); // straight on: the field stays in view
    drawFrame();
    glutSwapBuffers();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    glutMainLoopEvent();
    return ms;
}

// Milliseconds of processor time of the whole process: the GL thread and llvmpipe's rasterisers.
double processMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The window's back buffer after drawing the current view again (no step), as a binary PPM.
void writePicture(const std::string& path) {
    drawFrame();
    glFinish();
    std::vector<unsigned char> p(size_t(gScreenWidth) * size_t(gScreenHeight) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, gScreenWidth, gScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    glutSwapBuffers();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", gScreenWidth, gScreenHeight);
    for (int y = gScreenHeight - 1; y >= 0; --y) // PPM rows go top down, GL's bottom up
        std::fwrite(&p[size_t(y) * size_t(gScreenWidth) * 3], 1, size_t(gScreenWidth) * 3, file);
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 600;
    const std::string stem = argc > 2 ? argv[2] : "";
    openBenchWindow("Skarvion render scale benchmark");
    initGame();
    startScriptedFlight();

    setRenderScale(1, true);
    int frame = 0;
    for (; frame < frames; ++frame)
        noteFrameSeconds(timedFrame(frame) / 1000);
    const float reached = renderScale();
    const float compared = reached < 1 ? reached : kLeastRenderScale;

    std::vector<double> scaled, full;
    double scaledCpu = 0, fullCpu = 0;
    for (int done = 0; done < frames; done += kBlock) {
        setRenderScale(compared, false);
        double cpu = processMilliseconds();
        for (int i = 0; i < kBlock; ++i)
            scaled.push_back(timedFrame(frame++));
        scaledCpu += processMilliseconds() - cpu;
        setRenderScale(1, false);
        cpu = processMilliseconds();
        for (int i = 0; i < kBlock; ++i)
            full.push_back(timedFrame(frame++));
        fullCpu += processMilliseconds() - cpu;
    }
    if (!stem.empty()) {
        setRenderScale(compared, false);
        writePicture(stem + "-scaled.ppm");
        setRenderScale(1, false);
        writePicture(stem + "-full.ppm");
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("%.4f %.4f %.3f %.3f %.3f %.3f %.3f %.3f %d %d %s\n", double(reached),
                double(compared), meanOf(scaled), meanOf(full), p99Of(scaled), p99Of(full),
                scaledCpu / double(scaled.size()), fullCpu / double(full.size()), gScreenWidth,
                gScreenHeight, renderer ? reinterpret_cast<const char*>(renderer) : "unknown");
    return 0;
}
