// SPDX-License-Identifier: MIT
// commandLine.cpp -- the options, the usage and version texts, printed without opening a window
#include "shell/commandLine.h"

#include "net/NetServer.h"
#include "net/playerName.h"
#include "net/serverAddress.h"
#include "version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// findGameOption searches these rows and printUsage lists them in this same order. Only --windowed
// sets valueOptional, so "--windowed 800x600" does not take the size: 800x600 stays a separate
// argument, which answerCommandLine refuses as unexpected.
const GameOption kGameOptions[] = {
    {"--help", 'h', nullptr, "print this text and exit", GameOptionAction::Help},
    {"--version", 'V', nullptr, "print the version and the licence and exit",
     GameOptionAction::Version},
    {"--windowed", 0, "WxH", "play in a window (W x H pixels, else the settings')",
     GameOptionAction::Windowed, true},
    {"--fullscreen", 0, nullptr, "play full screen (the default), over the settings",
     GameOptionAction::Fullscreen},
    {"--connect", 0, "HOST[:PORT]", "join a skarvion-server's match (port 26277)",
     GameOptionAction::Connect},
    {"--name", 0, "NAME", "your name there: 1 to 16 printable ASCII (Pilot)",
     GameOptionAction::Name},
};

// freeglut's glutInit takes these out of the arguments and leaves any other alone.
const GlutOption kGlutOptions[] = {
    {"-display", "DISPLAY", "open the window on that X server, not $DISPLAY"},
    {"-geometry", "WxH+X+Y", "accepted; the game sets its window (--windowed)"},
    {"-iconic", nullptr, "ask for the window to start minimised"},
    {"-direct", nullptr, "insist on direct rendering"},
    {"-indirect", nullptr, "render through the X server"},
    {"-gldebug", nullptr, "check for OpenGL errors after every frame"},
    {"-sync", nullptr, "make X calls synchronous, for debugging"},
};

// 27 columns of names and the 53 a description may take make the 80 of the usage text.
constexpr int kOptionColumn = 27; // where the descriptions of --help start

// The working folder, where the game reads its files: the launcher and ./play start it there.
std::string workingFolder() {
    // With an error_code, current_path reports a failure instead of throwing, so --help still
    // prints, naming "." as the folder, when the working folder has been removed.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string(".") : folder.string();
}

// "  NAMES VALUE" padded to the description column, then the description.
void printOptionLine(std::FILE* out, const std::string& names, const char* description) {
    // The padding is 27 less the two leading blanks, so 25: "-h, --help " has 11 characters and
    // gets 14 more. Longer names are not cut but push their description right, as "
    // --connect=HOST[:PORT] " does with its 26.
    std::fprintf(out, "  %-*s%s\n", kOptionColumn - 2, names.c_str(), description);
}

std::string gameOptionNames(const GameOption& option) {
    // Four blanks stand in for "-h, " so that the long names line up. The std::string around "-"
    // makes + append the character; on a bare literal it would move the pointer.
    std::string names = option.shortName ? std::string("-") + option.shortName + ", " : "    ";
    names += option.longName;
    // The brackets show that the value may be left out: "--windowed[=WxH]" against "--name=NAME".
    if (option.valueName)
        names += option.valueOptional ? std::string("[=") + option.valueName + "]"
                                      : std::string("=") + option.valueName;
    // The closing blank keeps names and description apart even when the names fill the column and
    // get no padding.
    return names + " ";
}

// The value follows a blank, not '=', because a GLUT option takes its value from the next
// argument: "-display DISPLAY ".
std::string glutOptionNames(const GlutOption& option) {
    std::string names = option.name;
    if (option.valueName)
        names += std::string(" ") + option.valueName;
    return names + " ";
}

// Prints the message after "skarvion: " and the hint to --help on err: a usage error, status 2.
CommandLineAnswer usageError(std::FILE* err, const std::string& message) {
    // The message often quotes an argument of the user's, so it goes in through %s: a '%' typed
    // there is printed and not read as a format.
    std::fprintf(err, "skarvion: %s\nTry 'skarvion --help' for more information.\n",
                 message.c_str());
    return {false, 2};
}

// Status 0 when everything printed on out reached it, else 1 after a line on err.
CommandLineAnswer finishOutput(std::FILE* out, std::FILE* err) {
    // Cleared so that a reason printed below comes from this flush and not from some earlier call.
    // If only an earlier write failed, errno stays 0 and the general text is used.
    errno = 0;
    // The flush brings out errors that buffering had hidden, such as a full disc. ferror adds
    // those of the earlier fprintf calls, whose results printUsage and printVersion do not check.
    if (std::fflush(out) == 0 && !std::ferror(out))
        return {false, 0};
    std::fprintf(err, "skarvion: write error: %s\n",
                 errno ? std::strerror(errno) : "the output could not be written");
    return {false, 1};
}

// Applies option to answer; an option that answers at once (--help) or a bad value returns an
// answer that does not start the game.
CommandLineAnswer applyGameOption(const GameOption& option, const char* value, std::FILE* out,
                                  std::FILE* err, CommandLineAnswer& answer) {
    // Settings are written into answer through the reference and pile up over the calls; of the
    // returned value, the caller uses only startGame, and the status when that is false.
    switch (option.action) {
    case GameOptionAction::Windowed:
    case GameOptionAction::Fullscreen:
        answer.windowModeGiven = true;
        answer.fullscreen = option.action == GameOptionAction::Fullscreen;
        // The size is dropped each time so that the last window option wins whole:
        // "--windowed=800x600 --windowed" ends with width 0, no size given.
        answer.width = answer.height = 0;
        // value is null for a plain --windowed. It is null for --fullscreen too, since
        // answerCommandLine refuses a value there, so the message can name --windowed.
        if (value && !parseWindowSize(value, answer.width, answer.height))
            return usageError(err, std::string("option '--windowed': '") + value +
                                       "' is not WIDTHxHEIGHT from 320x240 to 16384x16384");
        return answer;
    case GameOptionAction::Connect:
        // value cannot be null here, as answerCommandLine insists on one for --connect, but
        // "--connect=" passes an empty string. A repeated --connect replaces the earlier server.
        answer.connect = parseServerAddress(value, kDefaultPort, answer.host, answer.port);
        if (!answer.connect)
            return usageError(err, std::string("option '--connect': '") + value +
                                       "' is not HOST or HOST:PORT (1 to 65535)");
        return answer;
    case GameOptionAction::Name:
        // Stored before it is checked, which does no harm: a refused name returns a usage error,
        // and the answer holding it is never handed back.
        answer.name = value;
        if (!isValidPlayerName(answer.name))
            return usageError(err, std::string("option '--name': '") + value +
                                       "' is not 1 to 16 printable ASCII characters");
        return answer;
    case GameOptionAction::Help:
        // The temporary string from workingFolder lives until the end of this statement, so the
        // pointer stays valid throughout printUsage.
        printUsage(out, workingFolder().c_str());
        // startGame comes back false, so later arguments are not looked at: "--help --bogus"
        // prints the usage with status 0, while "--bogus --help" is a usage error.
        return finishOutput(out, err);
    case GameOptionAction::Version:
        printVersion(out);
        return finishOutput(out, err);
    }
    // Each case above returns, so this is reached only by an action that has no case; the option
    // is then accepted without effect.
    return {true, 0};
}

// The game's option argument names ("--help", "--help=x", "-h"), or nullptr. value is set to
// what follows '=' in a long option, or nullptr.
const GameOption* findGameOption(const char* argument, const char*& value) {
    // Set first, so that a short option or no match leaves it null.
    value = nullptr;
    for (const GameOption& option : kGameOptions) {
        const size_t length = std::strlen(option.longName);
        // The character after the name must end it or be '=': "--name=Ann" matches, "--names" does
        // not. Shortened names such as "--nam" fail the comparison.
        if (std::strncmp(argument, option.longName, length) == 0 &&
            (argument[length] == '\0' || argument[length] == '=')) {
            // Points into the argument itself, without a copy. "--name=" gives an empty string,
            // not null, and so counts as a value given.
            value = argument[length] == '=' ? argument + length + 1 : nullptr;
            return &option;
        }
        // The test of shortName comes first because 0 would equal the terminator of a bare "-",
        // and argument[2] would then lie past its end. Short options cannot be joined: "-hV"
        // matches nothing.
        if (option.shortName && argument[0] == '-' && argument[1] == option.shortName &&
            argument[2] == '\0')
            return &option;
    }
    return nullptr;
}

// The whole argument must match, so "-display=:0" is not found and ends as an unknown option.
const GlutOption* findGlutOption(const char* argument) {
    for (const GlutOption& option : kGlutOptions)
        if (std::strcmp(argument, option.name) == 0)
            return &option;
    return nullptr;
}

} // namespace

// Writes in several pieces without checking or flushing; applyGameOption calls finishOutput
// afterwards to learn whether they arrived.
void printUsage(std::FILE* out, const char* dataFolder) {
    std::fprintf(out,
                 "usage: skarvion [OPTION]... [GLUT OPTION]...\n"
                 "\n"
                 "Skarvion %s: a space-flight and shooting game in a field of asteroids, in one\n"
                 "full-screen window. Choose a team, a ship, two weapons and any rivals, click OK\n"
                 "and fly; Enter flies again once your craft is destroyed, Escape quits. With\n"
                 "rivals a flight is a match: a kill or time limit, Free for all or Teams; at its\n"
                 "end Enter plays another, M goes back to the menu. The menu also answers the\n"
                 "arrow keys, Space and Enter.\n"
                 "\n"
                 "Options:\n",
                 kSkarvionVersion);
    for (const GameOption& option : kGameOptions)
        printOptionLine(out, gameOptionNames(option), option.description);
    std::fprintf(out, "\nGLUT options (freeglut's own, passed on to it):\n");
    for (const GlutOption& option : kGlutOptions)
        printOptionLine(out, glutOptionNames(option), option.description);
    // This text is a format: a literal percent sign in it must be doubled. Its three %s take, in
    // order, the data folder, the home page that "/issues" is added to, and the home page again.
    std::fprintf(
        out,
        "\n"
        "Environment:\n"
        "  SKARVION_SEED=N          seeds the random draws for a repeatable game\n"
        "                           (0..4294967295; default: the clock)\n"
        "  SKARVION_FRAME_LOG=PATH  writes each frame's timing and view to PATH (a new\n"
        "                           file)\n"
        "  SKARVION_EVENT_LOG=PATH  one JSON object a line for each event: start, flight,\n"
        "                           spawn, fire, hit, bounce, death, respawn, pause,\n"
        "                           resume, quit, match, score, end, menu (a new file)\n"
        "  SKARVION_SOUND=0         no sound\n"
        "  SKARVION_VOLUME=0..100   the master volume (default 80), over the settings'\n"
        "  SKARVION_MAX_FPS=N       the frame cap (default 60; 0 for none), over the\n"
        "                           settings'\n"
        "  SKARVION_RENDER_SCALE=S  the 3D scene at S (0.5..1) of the window's size, or\n"
        "                           auto (default 1: the window's own pixels), over the\n"
        "                           settings'\n"
        "  SKARVION_VIRTUAL_CONTROLLER=FIFO\n"
        "                           for tests: SDL's virtual controller, driven by the\n"
        "                           FIFO's lines (attach, detach, press PadA, release\n"
        "                           PadA, axis LeftX 1)\n"
        "  SDL_GAMECONTROLLERCONFIG controller mappings in SDL's format, read before the\n"
        "                           settings' mapping_file\n"
        "  XDG_CONFIG_HOME          the settings are in $XDG_CONFIG_HOME/skarvion/\n"
        "                           settings.toml (default: ~/.config/skarvion/)\n"
        "  SKARVION_DIFFICULTY=easy|normal|hard\n"
        "                           the rivals' skill (default normal)\n"
        "  SKARVION_TIME_LIMIT=N    the menu's time limit in seconds (10..3600; default\n"
        "                           300)\n"
        "  SKARVION_DISCOVERY_ADDRESS=ADDRESS[:PORT]\n"
        "                           the Join screen asks the server at this dotted\n"
        "                           address (port 26278 unless given) instead of the\n"
        "                           local network's broadcast\n"
        "  SKARVION_START_DIR=DIR   the folder relative log paths are taken from (the\n"
        "                           launcher sets it to the folder it was started in;\n"
        "                           default: the working folder)\n"
        "  ALSOFT_*                 OpenAL Soft's own settings pass through to the sound\n"
        "  DISPLAY                  the X server, unless -display names one\n"
        "  DESKTOP_STARTUP_ID=ID    the launch the desktop is waiting for (its launcher\n"
        "                           sets it); the game tells it the window is there\n"
        "  XDG_STATE_HOME=DIR       the folder of the remembered choices (default\n"
        "                           ~/.local/state)\n"
        "  XDG_DATA_HOME=DIR        the folder of the records (default ~/.local/share)\n"
        "\n"
        "Files: the game reads its data from its working folder, here\n"
        "  %s:\n"
        "  Data/ (the ship catalogue and the asteroid field), Models/ (.3ds models),\n"
        "  Images/ (.tga textures and the window's icon), Sounds/ (the sounds) and\n"
        "  shield.cg (the shield's vertex program). The installed launcher starts the\n"
        "  game in its data folder. The game writes only the logs asked for above, its\n"
        "  settings, $XDG_CONFIG_HOME/skarvion/settings.toml, when they are changed in\n"
        "  its settings screen (P pauses; the menu's Settings button), and two files of\n"
        "  its own:\n"
        "  $XDG_STATE_HOME/skarvion/choices (default ~/.local/state/skarvion/): the\n"
        "  menu's last choices, highlighted at the next start;\n"
        "  $XDG_DATA_HOME/skarvion/records (default ~/.local/share/skarvion/): your best\n"
        "  match results for each mode, skill and rival count; a damaged file is moved\n"
        "  aside to NAME.bad and the defaults are used.\n"
        "\n"
        "Report bugs to: %s/issues\n"
        "Skarvion home page: <%s>\n",
        dataFolder, kSkarvionHomePage, kSkarvionHomePage);
}

void printVersion(std::FILE* out) {
    // Leaves the flush and the error check to finishOutput, as printUsage does.
    std::fprintf(out,
                 "skarvion %s\n"
                 "Copyright (C) 2026 The Skarvion developers\n"
                 "License MIT: <https://opensource.org/licenses/MIT>\n"
                 "This is free software: you are free to change and redistribute it.\n"
                 "There is NO WARRANTY, to the extent permitted by law.\n",
                 kSkarvionVersion);
}

CommandLineAnswer answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                    std::FILE* err) {
    // The members not listed keep their defaults, so a command line without arguments starts full
    // screen, unconnected, as "Pilot".
    CommandLineAnswer answer = {true, 0};
    bool optionsEnd = false; // after "--" nothing is an option
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // Only the first "--" is skipped. Whatever follows it, a second "--" included, is no
        // option and is refused below, so "--" is accepted only as the last argument.
        if (!optionsEnd && std::strcmp(argument, "--") == 0) {
            optionsEnd = true;
            continue;
        }
        // A lone "-" and an empty argument do not count as options and are refused as unexpected.
        const bool looksLikeOption = !optionsEnd && argument[0] == '-' && argument[1] != '\0';
        if (!looksLikeOption)
            return usageError(err, std::string("unexpected argument '") + argument + "'");
        const char* value = nullptr;
        if (const GameOption* option = findGameOption(argument, value)) {
            // Refuses "--help=x" instead of ignoring the x.
            if (value && !option->valueName)
                return usageError(err,
                                  std::string("option '") + option->longName + "' takes no value");
            // The next argument is taken whatever it looks like: in "--name --help" the name is
            // "--help" and no usage is printed.
            if (option->valueName && !value && !option->valueOptional) { // "--option VALUE"
                // Steps onto the value before the bound is checked; the loop's own ++i then passes
                // it.
                if (++i >= argc)
                    return usageError(err, std::string("option '") + option->longName +
                                               "' needs a value: " + option->valueName);
                value = argv[i];
            }
            const CommandLineAnswer applied = applyGameOption(*option, value, out, err, answer);
            if (!applied.startGame)
                return applied;
            continue;
        }
        // A GLUT value is stepped over unchecked. Without that, the ":0" of "-display :0" would be
        // refused as an unexpected argument. For a flag, && stops before ++i.
        if (const GlutOption* option = findGlutOption(argument)) {
            if (option->valueName && ++i >= argc)
                return usageError(err, std::string("option '") + option->name +
                                           "' needs a value: " + option->valueName);
            continue;
        }
        return usageError(err, std::string("unknown option '") + argument + "'");
    }
    return answer;
}

// width and height are written only once the whole text has passed, so a refused size leaves the
// caller's values alone.
bool parseWindowSize(const char* text, int& width, int& height) {
    int w = 0, h = 0;
    char end = 0;
    // The %c is there to catch trailing text: "800x600" fills two fields and passes, "800x600p"
    // fills three, "800x" one. At most six characters are read for each number, which keeps it
    // well inside an int; a seventh digit fails to match the 'x'.
    if (std::sscanf(text, "%6dx%6d%c", &w, &h, &end) != 2)
        return false;
    // Both ends are allowed. Negative numbers fall out here, and an accepted width is never 0, the
    // value that stands for no size given.
    if (w < 320 || h < 240 || w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}
