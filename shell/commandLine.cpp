// SPDX-License-Identifier: MIT
// commandLine.cpp -- the usage and version texts, printed without opening a window
#include "shell/commandLine.h"

#include "version.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The working folder, where the game reads its files: the launcher and ./play start it there.
std::string workingFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string(".") : folder.string();
}

} // namespace

void printUsage(std::FILE* out, const char* dataFolder) {
    std::fprintf(
        out,
        "usage: skarvion [--windowed[=WIDTHxHEIGHT] | --fullscreen] [GLUT options]\n"
        "       skarvion --help | --version\n"
        "\n"
        "Skarvion %s: a space-flight and shooting game in a field of asteroids, in one\n"
        "full-screen window. Choose a team, a ship, two weapons and any rivals, click OK\n"
        "and fly; Enter flies again once your craft is destroyed, Escape quits.\n"
        "\n"
        "Options:\n"
        "  --help               print this text and exit\n"
        "  --version            print the version and exit\n"
        "  --windowed[=WxH]     play in a window (of W x H pixels; else the settings' size)\n"
        "  --fullscreen         play full screen (the default, unless the settings say not)\n"
        "Every other argument goes to GLUT (freeglut), which takes these:\n"
        "  -display DISPLAY     open the window on that X server instead of $DISPLAY\n"
        "  -direct              insist on direct rendering\n"
        "  -indirect            render through the X server\n"
        "  -gldebug             check for OpenGL errors after every frame\n"
        "  -sync                make X calls synchronous, for debugging\n"
        "\n"
        "Environment (one line each):\n"
        "  SKARVION_SEED=N          seeds the random draws for a repeatable game (0..4294967295)\n"
        "  SKARVION_FRAME_LOG=PATH  writes each frame's timing and view to PATH (a new file)\n"
        "  SKARVION_EVENT_LOG=PATH  one JSON object a line for each event: start, flight, spawn, "
        "fire, hit, bounce, death, respawn, pause, resume, quit (a new file)\n"
        "  SKARVION_SOUND=0         no sound\n"
        "  SKARVION_VOLUME=0..100   the master volume (default 80); wins over the settings file\n"
        "  SKARVION_MAX_FPS=N       the frame cap (default 60; 0 for none); wins over the settings "
        "file\n"
        "  SKARVION_VIRTUAL_CONTROLLER=FIFO  for tests: SDL's virtual controller, driven by the "
        "FIFO's lines (attach, detach, press PadA, release PadA, axis LeftX 1)\n"
        "  SDL_GAMECONTROLLERCONFIG controller mappings in SDL's format, read before the settings' "
        "mapping_file\n"
        "  XDG_CONFIG_HOME          the settings are in $XDG_CONFIG_HOME/skarvion/settings.toml "
        "(default ~/.config/skarvion/)\n"
        "  ALSOFT_*                 OpenAL Soft's own settings pass through to the sound\n"
        "  DISPLAY                  the X server, unless -display names one\n"
        "\n"
        "Files: the game reads its data from its working folder, here\n"
        "  %s:\n"
        "  Data/ (the ship catalogue and the asteroid field), Models/ (.3ds models),\n"
        "  Images/ (.tga textures), Sounds/ (the sounds) and shield.cg (the shield's\n"
        "  vertex program). The installed launcher starts the game in its data folder.\n"
        "  The settings (mouse, sound, frame cap, sync, window, bindings) are kept in\n"
        "  $XDG_CONFIG_HOME/skarvion/settings.toml, written only when changed in the\n"
        "  game's settings screen (P pauses; the menu's Settings button).\n",
        kSkarvionVersion, dataFolder);
}

bool parseWindowSize(const char* text, int& width, int& height) {
    int w = 0, h = 0;
    char end = 0;
    if (std::sscanf(text, "%6dx%6d%c", &w, &h, &end) != 2)
        return false;
    if (w < 320 || h < 240 || w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}

CommandLineAnswer answerCommandLine(int argc, const char* const* argv, std::FILE* out) {
    CommandLineAnswer answer = {true, 0};
    constexpr const char* kWindowedSized = "--windowed=";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0 || std::strcmp(argv[i], "--windowed") == 0) {
            answer.windowModeGiven = true;
            answer.fullscreen = argv[i][2] == 'f';
            answer.width = answer.height = 0;
            continue;
        }
        if (std::strncmp(argv[i], kWindowedSized, std::strlen(kWindowedSized)) == 0) {
            answer.windowModeGiven = true;
            answer.fullscreen = false;
            if (!parseWindowSize(argv[i] + std::strlen(kWindowedSized), answer.width,
                                 answer.height)) {
                std::fprintf(out,
                             "skarvion: %s: the size is WIDTHxHEIGHT, from 320x240 to "
                             "16384x16384 pixels\n",
                             argv[i]);
                return {false, 2};
            }
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage(out, workingFolder().c_str());
            return {false, 0};
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "skarvion %s\n", kSkarvionVersion);
            return {false, 0};
        }
    }
    return answer;
}
