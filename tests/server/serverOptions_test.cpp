// SPDX-License-Identifier: MIT
// serverOptions_test.cpp -- skarvion-server's command line: values in their ranges, GNU forms,
// the answers and the usage errors
#include "server/serverOptions.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to readServerCommandLine and checks the options, status and text that come
// back. The cases go through run, which plays the part of main: it puts the program name in front
// and catches both output streams in memory. The last test holds the help text against two files
// of the source tree, so a listed option missing from one of the three fails.
struct CommandRun {
    ServerCommandLine answer;
    std::string out, err;
};

CommandRun run(std::vector<const char*> args) {
    args.insert(args.begin(), "skarvion-server");
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    CommandRun r;
    r.answer = readServerCommandLine(int(args.size()), args.data(), out, err);
    // A memory stream settles its text pointer and size on a flush or close, so both streams are
    // closed before the text is read. The buffers are malloc'd and belong to the caller, hence the
    // free once they are copied.
    std::fclose(out);
    std::fclose(err);
    r.out = outText;
    r.err = errText;
    std::free(outText);
    std::free(errText);
    return r;
}

TEST(ServerOptions, ValuesInTheirRangesInBothForms) {
    // The list mixes --option=value with --option value, as both forms have to give the same
    // result.
    const CommandRun r =
        run({"--mode=teams", "--minutes", "5", "--rivals=0", "--port", "30000", "--players=2",
             "--name", "Base One", "--address=127.0.0.1", "--status=0"});
    ASSERT_TRUE(r.answer.run) << r.err;
    const ServerOptions& o = r.answer.options;
    EXPECT_EQ(o.mode, MatchMode::Teams);
    // Giving minutes replaces the kill limit instead of adding to it: 5 minutes become 300
    // seconds, and kills drops from its default of 10 to 0.
    EXPECT_EQ(o.limit.kills, 0);
    EXPECT_EQ(o.limit.seconds, 300);
    EXPECT_EQ(o.rivals, 0);
    EXPECT_EQ(o.port, 30000);
    EXPECT_EQ(o.players, 2);
    EXPECT_EQ(o.name, "Base One");
    EXPECT_EQ(o.address, "127.0.0.1");
    EXPECT_EQ(o.statusSeconds, 0);

    const ServerOptions defaults = run({}).answer.options;
    EXPECT_EQ(defaults.mode, MatchMode::FreeForAll);
    EXPECT_EQ(defaults.limit.kills, 10);
    EXPECT_EQ(defaults.port, 26277);
    EXPECT_EQ(defaults.players, 8);
    EXPECT_FALSE(defaults.discovery) << "no discovery port without the option";
    EXPECT_EQ(defaults.discoveryPort, 26278);
    EXPECT_EQ(run({"--minutes=2", "--kills=7"}).answer.options.limit.kills, 7) << "the last wins";
}

TEST(ServerOptions, DiscoveryTakesItsPortOnlyAfterAnEqualsSign) {
    // In rows where run is false, the last two values are fillers that the loop does not compare.
    // Ports 1 and 65535 are the accepted ends of the range, 0 and 65536 the first values outside
    // it. The first row shows that the port keeps its default even while discovery is off.
    const struct {
        std::vector<const char*> args;
        bool run, discovery;
        uint16_t port;
    } cases[] = {
        {{}, true, false, 26278},
        {{"--discovery"}, true, true, 26278},
        {{"--discovery=30001"}, true, true, 30001},
        {{"--discovery=1", "--port=1"}, true, true, 1},
        {{"--discovery=65535"}, true, true, 65535},
        {{"--discovery", "30001"}, false, false, 0}, // an argument that is no option
        {{"--discovery="}, false, false, 0},
        {{"--discovery=0"}, false, false, 0},
        {{"--discovery=65536"}, false, false, 0},
        {{"--discovery=-1"}, false, false, 0},
        {{"--discovery=port"}, false, false, 0},
        {{"--discoveryx"}, false, false, 0},
    };
    for (const auto& c : cases) {
        // The last argument labels the row in a failure message; the empty row needs a label of
        // its own because back() on an empty vector is undefined.
        const std::string what = c.args.empty() ? "(none)" : c.args.back();
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.answer.run, c.run) << what << ": " << r.err;
        if (!c.run) {
            EXPECT_EQ(r.answer.status, 2) << what;
            EXPECT_NE(r.err.find("Try 'skarvion-server --help'"), std::string::npos) << r.err;
            continue;
        }
        EXPECT_EQ(r.answer.options.discovery, c.discovery) << what;
        EXPECT_EQ(r.answer.options.discoveryPort, c.port) << what;
    }
}

TEST(ServerOptions, UsageErrors) {
    // Rows cover numbers just outside a range (61 minutes, 33 players), numbers with stray
    // characters (1x, +5), names that are empty, start with a space or run to 17 characters, an
    // option without its value, an unknown option and a stray word.
    const std::vector<std::vector<const char*>> wrong = {
        {"--mode=duel"},
        {"--kills=0"},
        {"--kills=1000"},
        {"--minutes=61"},
        {"--rivals=9"},
        {"--rivals=-1"},
        {"--port=0"},
        {"--port=65536"},
        {"--players=33"},
        {"--players=1x"},
        {"--name="},
        {"--name= space"},
        {"--name=seventeen-chars!!"},
        {"--status=3601"},
        {"--port"},
        {"--bogus"},
        {"extra"},
        {"--kills=+5"},
    };
    for (const std::vector<const char*>& args : wrong) {
        const CommandRun r = run(args);
        EXPECT_FALSE(r.answer.run) << args[0];
        EXPECT_EQ(r.answer.status, 2) << args[0];
        EXPECT_NE(r.err.find("skarvion-server: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Try 'skarvion-server --help'"), std::string::npos) << r.err;
    }
}

TEST(ServerOptions, HelpAndVersionAnswer) {
    // Help is asked for after a valid option and still stops the run. Status 0 tells an answered
    // question from a usage error, which gives 2.
    const CommandRun help = run({"--mode=teams", "-h"});
    EXPECT_FALSE(help.answer.run);
    EXPECT_EQ(help.answer.status, 0);
    for (const char* option :
         {"--mode", "--kills", "--minutes", "--rivals", "--port", "--address", "--players",
          "--name", "--status", "--discovery", "--help", "--version", "SKARVION_SEED"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const CommandRun version = run({"--version"});
    EXPECT_FALSE(version.answer.run);
    EXPECT_EQ(version.answer.status, 0);
    // Searching backwards from position 0 can only match at the very start, so the output has to
    // begin with the program's name.
    EXPECT_EQ(version.out.rfind("skarvion-server ", 0), 0u) << version.out;
}

// Reads a whole file below SKARVION_SOURCE_DIR. One that cannot be opened gives an empty string,
// which the caller's assertions catch.
std::string sourceFile(const char* path) {
    std::ifstream in(std::string(SKARVION_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --help, the manual page and the README's "Playing together" name the same options and the
// variable the server reads.
TEST(ServerOptions, TheManualPageAndTheReadmeNameWhatHelpNames) {
    const std::string help = run({"--help"}).out;
    const std::string manual = sourceFile("packaging/skarvion-server.6.in");
    const std::string readme = sourceFile("README.md");
    ASSERT_FALSE(manual.empty());
    const size_t section = readme.find("## Playing together");
    ASSERT_NE(section, std::string::npos);
    // The section ends at the next second-level heading. If there is none, find returns npos, the
    // count stays larger than what is left, and substr runs to the end of the file.
    const std::string playing = readme.substr(section, readme.find("\n## ", section + 1) - section);
    for (const char* name : {"mode", "kills", "minutes", "rivals", "port", "address", "players",
                             "name", "status", "discovery", "SKARVION_SEED"}) {
        // The capital S marks the variable, which takes no dashes; the option names are all lower
        // case.
        const std::string option = name[0] == 'S' ? name : std::string("--") + name;
        // The manual page is roff source, where a literal minus is written \-, so --mode stands
        // there as \-\-mode.
        const std::string manualForm = name[0] == 'S' ? name : std::string("\\-\\-") + name;
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(manual.find(manualForm), std::string::npos) << option << " in the manual page";
        EXPECT_NE(playing.find(option), std::string::npos) << option << " in the README";
    }
}

} // namespace
