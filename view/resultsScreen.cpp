// SPDX-License-Identifier: MIT
// resultsScreen.cpp -- the results panel and its table
#include "view/resultsScreen.h"

#include "match/results.h"
#include "platform/gl.h"
#include "menu/menuGlobals.h"
#include "view/viewGlobals.h"
#include "view/GLFont.h"
#include "view/windowOverlay.h"

namespace {

constexpr int kMargin = 24;         // pixels inside the panel's edges
// Must agree with the steps y takes in drawResultsScreen: a line added or dropped there without
// changing this count leaves the text off the bottom margin.
constexpr int kLinesBesideRows = 8; // title, teams, gap, gap, best, record, gap, keys
const int kColumnX[kResultColumns] = {0, 40, 200, 300, 380, 470, 570}; // from the text's left

// The text goes in as an argument of "%s", so a percent sign in it is printed, not read as a
// format.
void line(int x, int y, const std::string& text) {
    gMenuFont->printInt(x, y, "%s", text.c_str());
}

} // namespace

// The height follows the rows, and the panel is centred both ways. With 8 rows in a 1024 x 768
// window the height is 16 * 26 + 48 = 464, giving left 132, top 616, right 892 and bottom 152.
ResultsPanel resultsPanel(int windowWidth, int windowHeight, int rows) {
    const int height = (rows + kLinesBesideRows) * kResultsLineStep + 2 * kMargin;
    const int left = (windowWidth - kResultsWidth) / 2;
    const int top = (windowHeight + height) / 2;
    return {left, top, left + kResultsWidth, top - height};
}

void drawResultsScreen(const ResultsSheet& sheet) {
    // line() uses the font unchecked, so this test covers every call below.
    if (!gMenuFont)
        return;
    const ResultsPanel panel = resultsPanel(gScreenWidth, gScreenHeight, int(sheet.rows.size()));
    beginWindowOverlay();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.05f, 0.8f);
    fillRectangle(panel.left, panel.top, panel.right, panel.bottom);

    const int x = panel.left + kMargin;
    // Baselines sit 6 pixels above the bottom of their 26-pixel line. In the 8-row example the
    // title is at 572 and the keys end at 182, 6 above the lower margin.
    int y = panel.top - kMargin - kResultsLineStep + 6;
    glColor3f(1.0f, 0.9f, 0.1f);
    line(x, y, sheet.title);
    y -= kResultsLineStep;
    glColor3f(0.9f, 0.9f, 0.9f);
    line(x, y, sheet.teams);
    y -= 2 * kResultsLineStep;
    for (size_t row = 0; row < sheet.rows.size(); ++row, y -= kResultsLineStep) {
        const bool mine = int(row) == sheet.playerRow;
        if (mine) {
            // The band runs from y + 20 to y - 6, exactly one line step, so it meets the
            // neighbouring rows without covering them. It is drawn before the row's text, which
            // would otherwise be tinted by it.
            glColor4f(0.1f, 0.6f, 0.6f, 0.5f);
            fillRectangle(x - 6, y + kResultsLineStep - 6, panel.right - kMargin + 6, y - 6);
        }
        if (mine)
            glColor3f(1.0f, 1.0f, 0.2f);
        else if (row == 0)
            glColor3f(0.6f, 0.6f, 0.6f);
        else
            glColor3f(0.9f, 0.9f, 0.9f);
        for (int column = 0; column < kResultColumns; ++column)
            line(x + kColumnX[column], y, sheet.rows[row][size_t(column)]);
    }
    y -= kResultsLineStep;
    glColor3f(1.0f, 0.9f, 0.1f);
    line(x, y, sheet.best);
    y -= kResultsLineStep;
    glColor3f(0.9f, 0.9f, 0.9f);
    line(x, y, sheet.record);
    y -= 2 * kResultsLineStep;
    glColor3f(1.0f, 0.1f, 0.1f);
    line(x, y, sheet.keys);

    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    endWindowOverlay();
}
