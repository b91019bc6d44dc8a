// SPDX-License-Identifier: MIT
// commandLine.h -- the game's options and GLUT's, checked as GNU programs do before any window
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// What main does with its arguments: start the game (every argument then goes to GLUT), or end
// at once with the status, having printed the usage, the version or a usage error.
struct CommandLineAnswer {
    bool startGame; // false: an option has been answered, or the command line is wrong
    int status;     // the exit status when startGame is false: 0 answered, 1 write error, 2 usage
    // --windowed[=WIDTHxHEIGHT] or --fullscreen, the last of them: for this run, over the
    // settings. width 0 when --windowed gave no size.
    bool windowModeGiven = false;
    bool fullscreen = true;
    int width = 0, height = 0;
    // --connect HOST[:PORT] and --name NAME: join that server's match as NAME ("Pilot" unless
    // given). connect false: the game plays alone, with no network code in play.
    bool connect = false;
    std::string host{};
    uint16_t port = 0;
    std::string name = "Pilot";
};

// "WIDTHxHEIGHT" of --windowed=: the width 320 to 16384 pixels, the height 240 to 16384.
bool parseWindowSize(const char* text, int& width, int& height);

// What an option of the game's own does. A new option is a row in kGameOptions (commandLine.cpp)
// and its case in applyGameOption.
enum class GameOptionAction {
    Help,       // print the usage on out and end with 0
    Version,    // print the version, copyright and licence on out and end with 0
    Windowed,   // play in a window, of the value's size if one is given
    Fullscreen, // play full screen
    Connect,    // join a server's match
    Name,       // the player's name on a server
};

struct GameOption {
    const char* longName;    // "--help"
    char shortName;          // 'h' for "-h", or 0 for none
    const char* valueName;   // "PATH" for an option that takes a value, nullptr for a flag
    const char* description; // its line in --help, at most 53 columns
    GameOptionAction action;
    bool valueOptional = false; // the value only as "--option=VALUE"; "--option" alone is fine
};

// One of GLUT's (freeglut's) own options: glutInit takes it out of the arguments.
struct GlutOption {
    const char* name;        // "-display"
    const char* valueName;   // "DISPLAY" when the next argument is its value, nullptr for a flag
    const char* description; // its line in --help, at most 53 columns
};

// Reads the arguments in order. The first of the game's options that answers (--help, -h,
// --version, -V) is answered on out; an unknown option, a missing value or an argument that is no
// option is a usage error: "skarvion: ..." and "Try 'skarvion --help' for more information." on
// err, status 2. GLUT's options pass, with their values. A failed write to out (a full disc, a
// closed pipe) gives "skarvion: write error: ..." on err and status 1. Opens no display: it runs
// before glutInit.
CommandLineAnswer answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                    std::FILE* err = stderr);

// The usage text of --help, within 80 columns: the options, the GLUT options that pass through,
// the environment variables the game reads, where its files are (the working folder, named as
// dataFolder), where to report bugs and the home page.
void printUsage(std::FILE* out, const char* dataFolder);

// The --version text: "skarvion VERSION", the copyright and the licence.
void printVersion(std::FILE* out);
