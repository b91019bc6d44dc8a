// SPDX-License-Identifier: MIT
// frameLog.cpp -- the frame log: one line a frame, written only when the environment asks for it
#include "shell/frameLog.h"

#include "assets/Model3ds.h"
#include "assets/Spacecraft.h"
#include "platform/gl.h"
#include "platform/lineFile.h"
#include "scene/Object3d.h"
#include "shell/globals.h"
#include "shell/userPath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Open for the whole run once created; stdio flushes it at exit. On a full disk it ends on its
// last whole line, said once on standard error.
std::FILE* logFile = nullptr;
long loggedFrames = 0;
std::chrono::steady_clock::time_point previousFrame;

// Each distinct asteroid model's size, in the order of the world list: all a replay of the
// logged views needs to build the same field (the craft's models are left out).
void writeAsteroidSizes() {
    std::vector<const Model3ds*> models;
    std::fprintf(logFile, "# asteroid sizes");
    for (const Object3d* object : gObjectList) {
        const auto* model = dynamic_cast<const Model3ds*>(object->geometry);
        if (!model || dynamic_cast<const Spacecraft*>(model) ||
            std::find(models.begin(), models.end(), model) != models.end())
            continue;
        models.push_back(model);
        std::fprintf(logFile, " %g", model->size);
    }
    std::fprintf(logFile, "\n");
}

void writeHeader() {
    std::fprintf(logFile, "# Skarvion frame log: frame seconds (HUD), seconds since the previous "
                          "frame, 1 in the menu, the view's model-view matrix by columns\n");
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::fprintf(logFile, "# renderer %s\n",
                 renderer ? reinterpret_cast<const char*>(renderer) : "unknown");
    std::fprintf(logFile, "# window %d %d\n", gScreenWidth, gScreenHeight);
    writeAsteroidSizes();
}

} // namespace

void openFrameLog() {
    // A relative path is the player's, from where they started: the game runs in its data folder.
    const std::string path = resolveUserPath(std::getenv(kFrameLogVariable));
    if (path.empty())
        return;
    logFile = createLineFile(path.c_str(), "frame log"); // never over a file already there
    if (!logFile) {
        std::fprintf(stderr, "Could not create the frame log %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return;
    }
    // A line a frame as it is drawn: a reader following the file (a test waiting for the first
    // frame of the menu) sees each frame at once, not a buffer later, however slow the frames.
    std::setvbuf(logFile, nullptr, _IOLBF, 4096);
}

void logFrame() {
    if (!logFile || loggedFrames >= kMaxLoggedFrames)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (loggedFrames == 0)
        writeHeader();
    const double interval =
        loggedFrames == 0 ? 0.0 : std::chrono::duration<double>(now - previousFrame).count();
    previousFrame = now;
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    std::fprintf(logFile, "%.4f %.6f %d", gFrameSeconds, interval, gInMenu ? 1 : 0);
    for (GLfloat value : view)
        std::fprintf(logFile, " %.7g", value);
    std::fprintf(logFile, "\n");
    ++loggedFrames;
}
