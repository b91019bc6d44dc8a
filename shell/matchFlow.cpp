// SPDX-License-Identifier: MIT
// matchFlow.cpp -- the results, the records, another match and the way back to the menu
#include "shell/matchFlow.h"

#include "flight/projectileList.h"
#include "match/flightStart.h"
#include "match/Match.h"
#include "match/matchPlay.h"
#include "match/records.h"
#include "match/results.h"
#include "menu/menuFocus.h"
#include "events/gameEvents.h"
#include "shell/globals.h"
#include "match/rivals.h"
#include "shell/worldSetup.h"
#include "match/wrecks.h"

namespace {

constexpr unsigned char kEnter = 13;

ResultsSheet sheet;

void makeResults() {
    const Match& match = currentMatch();
    const int player = match.playerEntrant();
    if (player < 0) {
        sheet = resultsSheet(match, "", "");
        return;
    }
    const MatchEntrant& me = match.entrants()[size_t(player)];
    const RecordKey key{match.mode(), gSelectedSkill, gSelectedRivals};
    const Record result{me.kills, killsPerLoss(me.kills, me.losses), me.longestLife};
    Record best;
    const RecordNews news = enterRecord(key, result, best);
    sheet = resultsSheet(match, bestLine(news, result), recordLine(key, best));
}

class FlowListener final : public GameListener {
  public:
    void onMatchEnd() override { makeResults(); }
};
FlowListener listener;

// Everything of the last flight that is not the player's craft goes: first the shots, which
// name their crafts, then the wrecks and the rivals they named.
void clearTheField() {
    clearProjectiles();
    freeAllWrecks();
    clearRivals();
}

} // namespace

void initMatchFlow() {
    addGameListener(&listener);
}

const ResultsSheet& matchResults() {
    return sheet;
}

bool matchKeyTyped(unsigned char key) {
    if (gInMenu || !matchOver())
        return false;
    if (key == kEnter)
        playAnotherMatch();
    else if (key == 'm' || key == 'M')
        backToMenu();
    return true;
}

void playAnotherMatch() {
    clearTheField();
    resumeClockNow();
    beginFlight(); // a new craft in place of the player's, alive or dead, the match, the rivals
}

void backToMenu() {
    clearTheField();
    clearMatch();
    placePreviewCraft();
    clearMenuFocus();
    gInMenu = true;
    tellBackToMenu();
}
