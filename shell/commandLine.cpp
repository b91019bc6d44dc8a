// SPDX-License-Identifier: MIT
// commandLine.cpp -- the usage and version texts, printed without opening a window
#include "shell/commandLine.h"

#include "version.h"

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
        "usage: skarvion [GLUT options]\n"
        "       skarvion --help | --version\n"
        "\n"
        "Skarvion %s: a space-flight and shooting game in a field of asteroids, in one\n"
        "full-screen window. Choose a team, a ship, two weapons and any rivals, click OK\n"
        "and fly; Enter flies again once your craft is destroyed, Escape quits. With\n"
        "rivals a flight is a match: a kill or time limit, Free for all or Teams; at its\n"
        "end Enter plays another, M goes back to the menu. The menu also answers the\n"
        "arrow keys, Space and Enter.\n"
        "\n"
        "Options:\n"
        "  --help               print this text and exit\n"
        "  --version            print the version and exit\n"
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
        "fire, hit, bounce, death, respawn, quit, match, score, end, menu (a new file)\n"
        "  SKARVION_SOUND=0         no sound\n"
        "  SKARVION_VOLUME=0..100   the master volume (default 80)\n"
        "  SKARVION_MAX_FPS=N       the frame cap (default 60; 0 for none)\n"
        "  SKARVION_TIME_LIMIT=N    the menu's time limit in seconds (10..3600; default 300)\n"
        "  ALSOFT_*                 OpenAL Soft's own settings pass through to the sound\n"
        "  DISPLAY                  the X server, unless -display names one\n"
        "  XDG_STATE_HOME           the folder of the remembered choices (default ~/.local/state)\n"
        "  XDG_DATA_HOME            the folder of the records (default ~/.local/share)\n"
        "\n"
        "Files: the game reads its data from its working folder, here\n"
        "  %s:\n"
        "  Data/ (the ship catalogue and the asteroid field), Models/ (.3ds models),\n"
        "  Images/ (.tga textures), Sounds/ (the sounds) and shield.cg (the shield's\n"
        "  vertex program). The installed launcher starts the game in its data folder.\n"
        "The game writes two files of its own:\n"
        "  $XDG_STATE_HOME/skarvion/choices (default ~/.local/state/skarvion/): the menu's\n"
        "  last choices, highlighted at the next start;\n"
        "  $XDG_DATA_HOME/skarvion/records (default ~/.local/share/skarvion/): your best\n"
        "  match results for each mode, skill and rival count.\n"
        "A damaged one is moved aside to NAME.bad and the defaults are used.\n",
        kSkarvionVersion, dataFolder);
}

CommandLineAnswer answerCommandLine(int argc, const char* const* argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage(out, workingFolder().c_str());
            return {false, 0};
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "skarvion %s\n", kSkarvionVersion);
            return {false, 0};
        }
    }
    return {true, 0};
}
