// SPDX-License-Identifier: MIT
// results.cpp -- the results screen's texts
#include "match/results.h"

#include "match/Match.h"
#include "match/standings.h"

#include <cstdio>

namespace {

// Turns an ended match into the strings of the results screen. resultsSheet asks the match for its
// ranking and builds the title, the team line and one row an entrant from it; the names in the
// title and in the rows both come from entrantName, so they agree. Nothing here changes the match.
std::string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string accuracy(const MatchEntrant& e) {
    if (e.shots <= 0)
        return "-";
    // 100.0 makes the division a floating one: 3 hits of 4 shots give 75%, where whole numbers
    // would drop the fraction.
    return number("%.0f%%", 100.0 * e.hits / e.shots);
}

std::string title(const Match& match) {
    const std::vector<int> order = match.ranking();
    if (order.empty())
        return "The match is over";
    if (match.mode() == MatchMode::Teams) {
        const std::vector<int> teams = match.teamRanking();
        // The ranking puts the leaders first, so comparing the top two is enough to find a draw,
        // however many teams share the lead.
        if (teams.size() > 1 && match.teamKills(teams[0]) == match.teamKills(teams[1]))
            return "A draw at " + std::to_string(match.teamKills(teams[0])) + " kills";
        const int player = match.playerEntrant();
        const bool own = player >= 0 && match.entrants()[size_t(player)].team == teams[0];
        return std::string(kTeamNames[teams[0]]) + " team wins" + (own ? ": your team" : "");
    }
    const MatchEntrant& first = match.entrants()[size_t(order[0])];
    // Only kills decide a draw here, even though the ranking still lists one of the tied entrants
    // first.
    if (order.size() > 1 && match.entrants()[size_t(order[1])].kills == first.kills)
        return "A draw at " + std::to_string(first.kills) + " kills";
    return first.player ? "You win" : entrantName(match, order[0]) + " wins";
}

std::string teamsLine(const Match& match) {
    std::string line;
    for (int team : match.teamRanking()) {
        if (!line.empty())
            line += "   ";
        line += std::string(kTeamNames[team]) + " " + std::to_string(match.teamKills(team));
    }
    return line;
}

} // namespace

std::string entrantName(const Match& match, int entrant) {
    if (!match.validEntrant(entrant))
        return "";
    const MatchEntrant& e = match.entrants()[size_t(entrant)];
    if (e.player)
        return "You";
    const int player = match.playerEntrant();
    // player is checked before it is used as an index, since a match without a player's entrant
    // gives -1; all others are then rivals.
    const bool wingman = match.mode() == MatchMode::Teams && player >= 0 &&
                         match.entrants()[size_t(player)].team == e.team;
    return (wingman ? "Wingman " : "Rival ") + std::to_string(entrant);
}

ResultsSheet resultsSheet(const Match& match, const std::string& best, const std::string& record) {
    ResultsSheet sheet;
    sheet.title = title(match);
    sheet.teams = teamsLine(match);
    sheet.rows.push_back({"", "", "Team", "Kills", "Losses", "Accuracy", "Longest life"});
    int place = 0;
    for (int entrant : match.ranking()) {
        const MatchEntrant& e = match.entrants()[size_t(entrant)];
        // Taken before the row is added, so the size is the index that row will get. The heading
        // holds index 0, so a player in first place gets 1.
        if (e.player)
            sheet.playerRow = int(sheet.rows.size());
        sheet.rows.push_back({std::to_string(++place) + ".", entrantName(match, entrant),
                              kTeamNames[e.team], std::to_string(e.kills), std::to_string(e.losses),
                              accuracy(e), number("%.0f s", double(e.longestLife))});
    }
    sheet.best = best;
    sheet.record = record;
    sheet.keys = "Enter: another match   M: the menu   Escape: quit";
    return sheet;
}
