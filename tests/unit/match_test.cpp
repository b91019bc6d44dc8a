// SPDX-License-Identifier: MIT
// match_test.cpp -- the match's rules: who scores, the limits, the leader, the ranking, the
// teams dealt to the rivals, the HUD's standing line and the results sheet
#include "match/Match.h"
#include "match/results.h"
#include "match/standings.h"
#include "match/teamDealing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A match of the player (entrant 0, team 0) and rivals of the given teams.
Match matchOf(MatchMode mode, MatchLimit limit, const std::vector<int>& rivalTeams) {
    Match match;
    match.start(mode, limit);
    // Added first, the player is entrant 0, and the rival at index n of rivalTeams becomes entrant
    // n + 1. The deaths, shots and hits below use these numbers.
    match.addEntrant(true, 0);
    for (int team : rivalTeams)
        match.addEntrant(false, team);
    return match;
}

// A killer of -1 means that no entrant did it, such as a rock; a killer equal to the victim is a
// craft that destroyed itself. Both are losses without a kill.
struct Death {
    int victim, killer;
};

TEST(Match, KillsCountForTheOtherSideAndTheLimitEndsTheMatch) {
    struct Case {
        const char* what;
        MatchMode mode;
        std::vector<int> rivalTeams;
        std::vector<Death> deaths;
        std::vector<int> kills; // of each entrant afterwards
        bool over;
        // The kills of the best side. In a team match they are summed over the team: 2 and 1 make
        // a leader of 3, though no craft has 3 alone.
        int leader;
    } cases[] = {
        {"a kill each", MatchMode::FreeForAll, {1, 2}, {{1, 0}, {0, 2}}, {1, 0, 1}, false, 1},
        {"a rock kills nobody's", MatchMode::FreeForAll, {1}, {{0, -1}}, {0, 0}, false, 0},
        {"no kill of oneself", MatchMode::FreeForAll, {1}, {{1, 1}}, {0, 0}, false, 0},
        {"free for all: the same tint is no ally",
         MatchMode::FreeForAll,
         {0},
         {{0, 1}},
         {0, 1},
         false,
         1},
        {"teams: a team mate's kill does not count",
         MatchMode::Teams,
         {0, 1},
         {{0, 1}},
         {0, 0, 0},
         false,
         0},
        {"teams: the limit of 3 by two of a team",
         MatchMode::Teams,
         {0, 1, 1},
         {{2, 0}, {2, 1}, {3, 0}},
         {2, 1, 0, 0},
         true,
         3},
        {"free for all: three kills of one end it",
         MatchMode::FreeForAll,
         {1, 2},
         {{1, 2}, {0, 2}, {1, 2}},
         {0, 0, 3},
         true,
         3},
    };
    for (const Case& c : cases) {
        // The limit is a number of kills, then a number of seconds, and a zero switches that half
        // off.
        Match match = matchOf(c.mode, {3, 0}, c.rivalTeams);
        for (const Death& d : c.deaths)
            match.recordDeath(d.victim, d.killer, 5);
        for (size_t n = 0; n < c.kills.size(); ++n)
            EXPECT_EQ(match.entrants()[n].kills, c.kills[n]) << c.what << ", entrant " << n;
        EXPECT_EQ(match.over(), c.over) << c.what;
        EXPECT_EQ(match.leaderKills(), c.leader) << c.what;
        int losses = 0;
        for (const MatchEntrant& e : match.entrants())
            losses += e.losses;
        // This holds because in the rows that end the match it is the last death that reaches the
        // limit; a death after that would not be recorded.
        EXPECT_EQ(losses, int(c.deaths.size())) << c.what << ": every death is a loss";
    }
}

TEST(Match, NothingCountsOnceItIsOver) {
    Match match = matchOf(MatchMode::FreeForAll, {1, 0}, {1});
    // The result tells whether the death was taken. The one that ends the match still is, the next
    // is not.
    EXPECT_TRUE(match.recordDeath(1, 0, 2));
    ASSERT_TRUE(match.over());
    EXPECT_FALSE(match.recordDeath(0, 1, 2));
    match.recordShots(1, 2);
    match.advance(100);
    EXPECT_EQ(match.entrants()[1].kills, 0);
    EXPECT_EQ(match.entrants()[1].shots, 0);
}

TEST(Match, ATimeLimitRunsOutAndCountsDown) {
    struct Case {
        // The steps add up against 300 seconds. Reaching 300 exactly ends the match, and 299 + 2
        // leaves 0 rather than -1, the value that means no clock.
        float steps[3];
        float left;
        bool over;
    } cases[] = {
        {{10, 20, 0}, 270, false},
        {{100, 100, 99.5f}, 0.5f, false},
        {{200, 100, 0}, 0, true},
        {{299, 2, 0}, 0, true},
    };
    for (const Case& c : cases) {
        Match match = matchOf(MatchMode::FreeForAll, {0, 300}, {1});
        for (float step : c.steps)
            match.advance(step);
        EXPECT_FLOAT_EQ(match.secondsLeft(), c.left);
        EXPECT_EQ(match.over(), c.over);
    }
    Match kills = matchOf(MatchMode::FreeForAll, {5, 0}, {1});
    kills.advance(10000);
    EXPECT_FALSE(kills.over()) << "a kill limit has no clock";
    EXPECT_EQ(kills.secondsLeft(), -1);
}

TEST(Match, RankingPutsKillsFirstThenFewerLossesAndTeamsByTheirTeam) {
    Match ffa = matchOf(MatchMode::FreeForAll, {10, 0}, {1, 2, 3});
    ffa.recordDeath(0, 2, 1); // rival 2: 1 kill; player: 1 loss
    ffa.recordDeath(3, 1, 1); // rival 1: 1 kill; rival 3: 1 loss
    ffa.recordDeath(1, 2, 1); // rival 2: 2 kills; rival 1: 1 loss
    // Entrants 0 and 3 tie with no kills and one loss each, and stay in the order they were added.
    EXPECT_EQ(ffa.ranking(), (std::vector<int>{2, 1, 0, 3}));

    Match teams = matchOf(MatchMode::Teams, {10, 0}, {0, 1, 1});
    teams.recordDeath(0, 2, 1); // blue 1
    teams.recordDeath(3, 1, 1); // red 1 by the wingman
    teams.recordDeath(1, 3, 1); // blue 2
    EXPECT_EQ(teams.teamRanking(), (std::vector<int>{1, 0}));
    // Entrants 3 and 1 both have one kill and one loss, but 3 comes first because its team leads
    // by 2 to 1. Within blue, 2 is ahead of 3 for having no loss.
    EXPECT_EQ(teams.ranking(), (std::vector<int>{2, 3, 1, 0}));
    EXPECT_TRUE(ffa.teamRanking().empty());
}

TEST(Match, TeamsAreDealtWithTheWingmenFirst) {
    struct Case {
        int playerTeam;
        std::vector<int> seats; // teams of seats 0, 1, ...
    } cases[] = {
        {0, {0, 1, 2, 3, 0, 1, 2, 3}},
        {2, {2, 0, 1, 3, 2, 0, 1, 3}},
        {3, {3, 0}},
        {7, {0, 1}}, // a team out of range deals as red
    };
    // The player's team is dealt first, then the others in rising order, and then the round
    // repeats. For team 2 the seats 0 to 3 get 2, 0, 1, 3, and seat 4 gets 2 again.
    for (const Case& c : cases)
        for (size_t seat = 0; seat < c.seats.size(); ++seat)
            EXPECT_EQ(dealtTeam(int(seat), c.playerTeam), c.seats[seat])
                << "player team " << c.playerTeam << ", seat " << seat;
}

TEST(Match, TheStandingLineReadsAtAGlance) {
    Match ffa = matchOf(MatchMode::FreeForAll, {10, 0}, {1, 2});
    ffa.recordDeath(1, 0, 1);
    ffa.recordDeath(0, 2, 1);
    ffa.recordDeath(1, 2, 1);
    Match timed = matchOf(MatchMode::FreeForAll, {0, 300}, {1});
    // 247.5 seconds are left and the clock rounds up to 248, which reads 4:08.
    timed.advance(52.5f);
    Match teams = matchOf(MatchMode::Teams, {20, 0}, {0, 2});
    // The wingman makes this kill, so the player's team shows 1 while the player has none.
    teams.recordDeath(2, 1, 1);
    struct Case {
        const Match* match;
        const char* line;
    } cases[] = {
        {&ffa, "Kills 1   Leader 2   First to 10"},
        {&timed, "Kills 0   Leader 0   Time left 4:08"},
        {&teams, "Red 1 (you)   Green 0   First to 20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(standingLine(*c.match), c.line);
    Match none;
    EXPECT_EQ(standingLine(none), "") << "no match, no line";
    EXPECT_EQ(clockText(0), "0:00");
    // Rounding up keeps the clock from reading 0:00 while any time is left.
    EXPECT_EQ(clockText(59.2f), "1:00");
    EXPECT_EQ(clockText(-3), "0:00");
}

TEST(Match, TheResultsSheetRanksEveryCraftAndMarksThePlayer) {
    Match match = matchOf(MatchMode::Teams, {2, 0}, {0, 1});
    match.recordShots(0, 10);
    match.recordHit(0);
    match.recordHit(0);
    match.recordShots(2, 4);
    // The last argument is how long the victim had lived. The sheet shows the longest, so lives of
    // 12.4 and 3 seconds read as 12 s.
    match.recordDeath(2, 0, 12.4f);
    match.recordDeath(0, 2, 30);
    match.recordDeath(2, 1, 3);
    // The death above was red's second kill and ended the match, yet a survivor's life is still
    // taken. Without it the wingman, who never died, would have no longest life.
    match.recordLife(1, 61);
    ASSERT_TRUE(match.over());
    const ResultsSheet sheet = resultsSheet(match, "Not your best", "Records: ...");
    EXPECT_EQ(sheet.title, "Red team wins: your team");
    EXPECT_EQ(sheet.teams, "Red 2   Blue 1");
    // The headings and one row for each of the three craft.
    ASSERT_EQ(sheet.rows.size(), 4u);
    using Row = std::array<std::string, kResultColumns>;
    EXPECT_EQ(sheet.rows[0], (Row{"", "", "Team", "Kills", "Losses", "Accuracy", "Longest life"}));
    // The wingman and the player have a kill each, and the wingman leads by having no loss. With
    // no shots fired the accuracy is a dash, whereas four shots without a hit give 0%.
    EXPECT_EQ(sheet.rows[1], (Row{"1.", "Wingman 1", "Red", "1", "0", "-", "61 s"}));
    EXPECT_EQ(sheet.rows[2], (Row{"2.", "You", "Red", "1", "1", "20%", "30 s"}));
    EXPECT_EQ(sheet.rows[3], (Row{"3.", "Rival 2", "Blue", "1", "2", "0%", "12 s"}));
    // Counted with the heading row as 0.
    EXPECT_EQ(sheet.playerRow, 2);
    EXPECT_EQ(sheet.best, "Not your best");

    Match draw = matchOf(MatchMode::FreeForAll, {0, 60}, {1, 2});
    draw.recordDeath(1, 2, 1);
    draw.recordDeath(2, 1, 1);
    // Time runs out with both rivals at one kill and the player at none; a shared first place is a
    // draw.
    draw.advance(61);
    EXPECT_EQ(resultsSheet(draw, "", "").title, "A draw at 1 kills");
    Match lost = matchOf(MatchMode::FreeForAll, {1, 0}, {1});
    lost.recordDeath(0, 1, 1);
    EXPECT_EQ(resultsSheet(lost, "", "").title, "Rival 1 wins");
    EXPECT_TRUE(resultsSheet(lost, "", "").teams.empty());
}

} // namespace
