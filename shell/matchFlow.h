// SPDX-License-Identifier: MIT
// matchFlow.h -- what follows a match's end: the results and the records, Enter for another
// match with the same choices, M back to the pre-flight menu
#pragma once

struct ResultsSheet;

// Listens to the game: a match's end enters the player's result into the records and makes the
// results sheet. Once at start-up.
void initMatchFlow();

// The sheet of the match that ended last; borrowed.
const ResultsSheet& matchResults();

// A typed key while an ended match shows its results: Enter plays another match, M (or m)
// goes back to the menu, any other key but Escape does nothing. False (the key is not taken)
// when no ended match shows.
bool matchKeyTyped(unsigned char key);

// Another match with the same choices: the shots, wrecks and rivals go, the player's craft is
// replaced as OK replaces the preview craft, and the flight starts as after OK.
void playAnotherMatch();

// The pre-flight menu again: the world as after start-up (the preview craft, no rivals, no
// shots), the menu's choices as they were, nothing focused.
void backToMenu();
