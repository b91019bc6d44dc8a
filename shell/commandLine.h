// SPDX-License-Identifier: MIT
// commandLine.h -- the game's own two options, --help and --version, answered before any window
#pragma once

#include <cstdio>

// What main does with its arguments: start the game (every argument then goes to GLUT), or end
// at once with the status, having printed the usage or the version.
struct CommandLineAnswer {
    bool startGame; // false: --help or --version was given and has been answered
    int status;     // the exit status when startGame is false
    // --windowed[=WIDTHxHEIGHT] or --fullscreen, the last of them: for this run, over the
    // settings. width 0 when --windowed gave no size.
    bool windowModeGiven = false;
    bool fullscreen = true;
    int width = 0, height = 0;
};

// "WIDTHxHEIGHT" of --windowed=: each side 320 (240 for the height) to 16384 pixels.
bool parseWindowSize(const char* text, int& width, int& height);

// Looks for --help and --version among the arguments (the first of them wins) and, when one is
// there, prints the usage or "skarvion VERSION" to out; takes --windowed[=WIDTHxHEIGHT] and
// --fullscreen (a bad size: a line on stderr, status 2). Any other argument is left for GLUT.
// Opens no display: it runs before glutInit.
CommandLineAnswer answerCommandLine(int argc, const char* const* argv, std::FILE* out);

// The usage text of --help: the GLUT options that pass through, the environment variables the
// game reads, and where its files are (the working folder, named as dataFolder).
void printUsage(std::FILE* out, const char* dataFolder);
