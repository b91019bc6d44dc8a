// SPDX-License-Identifier: MIT
// menuFocus.h -- the menu by keyboard: a focus the arrow keys move over the items, Space or
// Enter to choose, Enter on OK (or with nothing focused) to start
#pragma once

class MenuItem;

enum class MenuArrow { Up, Down, Left, Right };

// Moves the focus. With nothing focused, any arrow focuses the highlighted team. Up and Down
// move within a column (the fifth column runs from the rival counts down through the match's
// groups); Down from a column's last item goes to OK, Up from OK back to the column it came
// from. Left and Right move to the neighbouring column's item in the same row, or its last one.
void moveMenuFocus(MenuArrow arrow);

// A typed key in the menu: Space or Enter chooses the focused item; Enter with nothing focused,
// or Space or Enter on OK, starts the flight. True when the key was one of those.
bool menuKeyTyped(unsigned char key);

MenuItem* focusedMenuItem(); // null: nothing focused
void clearMenuFocus();       // nothing focused, as at start-up
