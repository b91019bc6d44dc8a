// SPDX-License-Identifier: MIT
// resultsScreen.h -- an ended match's results, drawn over the standing scene
#pragma once

struct ResultsSheet;

constexpr int kResultsWidth = 760;   // pixels: the panel's width (narrower windows cut its sides)
constexpr int kResultsLineStep = 26; // pixels between two lines

// A dark, see-through panel in the middle of the window with the sheet's title, team line,
// the table (the player's row on a lighter band, in yellow), the best and record lines and the
// keys, in the menu font. Nothing before the menu font exists. Restores the matrices, the depth
// test, lighting and texturing.
void drawResultsScreen(const ResultsSheet& sheet);

// The panel's rectangle in window pixels for a sheet of rows (GL window coordinates, y up).
struct ResultsPanel {
    int left, top, right, bottom;
};
ResultsPanel resultsPanel(int windowWidth, int windowHeight, int rows);
