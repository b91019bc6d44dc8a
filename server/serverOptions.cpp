// SPDX-License-Identifier: MIT
// serverOptions.cpp -- the server's options: a table of names, their values' ranges, the usage
#include "server/serverOptions.h"

#include "net/playerName.h"
#include "version.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Turns argv into a ServerCommandLine, either options to run with or an exit status. The reader
// goes from left to right, splits each argument at its first '=', and passes the option to
// takeDiscovery or, once takesValue knows the name, to apply, which checks the range and stores
// the value. The first bad argument ends the reading with status 2, and help or version ends it at
// once. Only reaching the end of the arguments sets run.
constexpr const char* kProgram = "skarvion-server";

// Accepts plain decimal text within low to high. strtol alone would take a sign or a leading
// space, hence the first test. value can be written even when the answer is false, so use it only
// after true.
bool wholeNumber(const char* text, long low, long high, long& value) {
    if (!text || !*text || *text == '-' || *text == '+' || *text == ' ')
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // The whole text must be used up: "12a" stops at 'a' and "0x10" at 'x', and both are refused.
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// Returns 2 for the caller to store as the exit status, apart from the 1 of a server that cannot
// start or a failed write.
int usageError(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(),
                 kProgram);
    return 2;
}

// Sets the option's value; false when the value is out of its range.
bool apply(const std::string& option, const char* value, ServerOptions& o) {
    long n = 0;
    // Past --mode, each branch tests the name and the value together, so a value out of range
    // matches no branch and ends in the last else, as an unknown name would.
    if (option == "--mode") {
        if (std::strcmp(value, "ffa") == 0)
            o.mode = MatchMode::FreeForAll;
        else if (std::strcmp(value, "teams") == 0)
            o.mode = MatchMode::Teams;
        else
            return false;
    } else if (option == "--kills" && wholeNumber(value, 1, 999, n)) {
        // The two limits replace each other whole, so the later option wins: --kills=5 --minutes=3
        // leaves {0, 180}, no kill limit and 180 seconds.
        o.limit = {int(n), 0};
    } else if (option == "--minutes" && wholeNumber(value, 1, 60, n)) {
        o.limit = {0, float(n) * 60};
    } else if (option == "--rivals" && wholeNumber(value, 0, 8, n)) {
        o.rivals = int(n);
    } else if (option == "--port" && wholeNumber(value, 1, 65535, n)) {
        // The range makes the narrowing lossless and refuses 0, which would let the system choose
        // the port.
        o.port = uint16_t(n);
    } else if (option == "--address" && *value) {
        o.address = value;
    } else if (option == "--players" && wholeNumber(value, 1, 32, n)) {
        o.players = int(n);
    } else if (option == "--name" && isValidPlayerName(value)) {
        o.name = value;
    } else if (option == "--status" && wholeNumber(value, 0, 3600, n)) {
        o.statusSeconds = float(n);
    } else {
        return false;
    }
    return true;
}

// The names here and in apply must agree: one missing here is reported as unrecognised, and one
// missing there has every value called bad.
bool takesValue(const std::string& option) {
    static const char* const kValued[] = {"--mode",    "--kills", "--minutes",
                                          "--rivals",  "--port",  "--address",
                                          "--players", "--name",  "--status"};
    for (const char* name : kValued)
        if (option == name)
            return true;
    return false;
}

// --discovery, or --discovery=PORT: its value is optional, so it is never the next argument.
bool takeDiscovery(const std::string& argument, size_t equals, ServerOptions& o) {
    long n = 0;
    // A port of "--discovery=27000" starts after the '=' at index 11. "--discovery=" has an empty
    // value and is refused; without '=' the port keeps its default. In "--discovery 27000" the
    // number is read next as an argument of its own and refused as unexpected.
    if (equals != std::string::npos && !wholeNumber(argument.c_str() + equals + 1, 1, 65535, n))
        return false;
    o.discovery = true;
    if (equals != std::string::npos)
        o.discoveryPort = uint16_t(n);
    return true;
}

bool printed(std::FILE* out, ServerCommandLine& answer) {
    // Buffered text may fail only when flushed, and ferror still tells of an earlier failed write,
    // so help sent to a full disk ends with status 1.
    if (std::fflush(out) == 0 && !std::ferror(out))
        return true;
    std::fprintf(stderr, "%s: write error: %s\n", kProgram, std::strerror(errno));
    answer.status = 1;
    return false;
}

} // namespace

ServerCommandLine readServerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                        std::FILE* err) {
    ServerCommandLine answer;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Arguments before this one have already been judged: "--port=0 --help" reports the bad
        // port, while "--help --port=0" prints the help.
        if (argument == "-h" || argument == "--help") {
            printServerUsage(out);
            printed(out, answer);
            return answer;
        }
        if (argument == "-V" || argument == "--version") {
            std::fprintf(out,
                         "%s %s\nCopyright (C) 2026 The Skarvion developers\n"
                         "License MIT: <https://opensource.org/licenses/MIT>\n",
                         kProgram, kSkarvionVersion);
            printed(out, answer);
            return answer;
        }
        const size_t equals = argument.find('=');
        // Without '=' equals is npos and substr gives the whole argument. Only the first '='
        // splits, so "--name=a=b" has the value "a=b".
        const std::string option = argument.substr(0, equals);
        if (option == "--discovery") {
            // A failure here implies an '=', since the bare option always succeeds, so equals + 1
            // is a valid start for the message.
            if (!takeDiscovery(argument, equals, answer.options)) {
                answer.status = usageError(err, "bad value '" + argument.substr(equals + 1) +
                                                    "' for " + option);
                return answer;
            }
            continue;
        }
        // Tested before a value is fetched, so an unknown option does not swallow the argument
        // after it.
        if (!takesValue(option)) {
            answer.status = usageError(err, argument.rfind("-", 0) == 0
                                                ? "unrecognised option '" + argument + "'"
                                                : "unexpected argument '" + argument + "'");
            return answer;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like: in "--kills --port" the value is
            // "--port", which is then refused as a number. The increment keeps the loop from
            // reading it again.
            value = argv[++i];
        } else {
            answer.status = usageError(err, "option '" + option + "' needs a value");
            return answer;
        }
        if (!apply(option, value.c_str(), answer.options)) {
            answer.status = usageError(err, "bad value '" + value + "' for " + option);
            return answer;
        }
    }
    answer.run = true;
    return answer;
}

// The ranges and defaults in this text are written by hand, so a change in apply or in
// ServerOptions needs the same change here. The arguments at the end fill the %s marks in order,
// the home page twice: once for the issues address and once for itself.
void printServerUsage(std::FILE* out) {
    std::fprintf(
        out,
        "usage: %s [OPTION]...\n"
        "Hosts Skarvion matches for players who join with 'skarvion --connect'.\n"
        "Needs no display, graphics or sound.\n"
        "\n"
        "  --mode=MODE          ffa (every craft for itself, the default) or teams\n"
        "  --kills=N            the first to N kills wins (1 to 999; default 10)\n"
        "  --minutes=N          a time limit instead: most kills after N minutes (1 to 60)\n"
        "  --rivals=N           computer-flown crafts with no player in (0 to 8; default\n"
        "                       4); each player who joins takes the place of one\n"
        "  --port=N             the UDP port to listen on (default 26277)\n"
        "  --address=ADDR       listen on this address only (default: every address)\n"
        "  --players=N          the most players at once (1 to 32; default 8)\n"
        "  --name=NAME          the server's name, 1 to 16 printable ASCII characters\n"
        "                       (default Skarvion)\n"
        "  --status=SECONDS     seconds between two status lines (0: none; default 5)\n"
        "  --discovery[=PORT]   answer the game's Join screens on the local network on this\n"
        "                       UDP port (default 26278; off without this option)\n"
        "  -h, --help           print this help and exit\n"
        "  -V, --version        print the version and the licence and exit\n"
        "\n"
        "Environment:\n"
        "  SKARVION_SEED        the seed of the rock field's sizes and the rivals' draws\n"
        "\n"
        "Files: the server reads Data/asteroids.dat and Models/Asteroid_1.3ds from its\n"
        "working folder (the game's data folder) and writes none. It stops on SIGINT or\n"
        "SIGTERM, telling every player the server is closing.\n"
        "\n"
        "Report bugs to: <%s/issues>\n"
        "Home page: <%s>\n",
        kProgram, kSkarvionHomePage, kSkarvionHomePage);
}
