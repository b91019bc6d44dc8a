// SPDX-License-Identifier: MIT
// serverLine.h -- the line over the menu that names the joined server's match
#pragma once

// text ("server Belt Base: Teams, 20 kills") centred at the top of the window in the menu's
// font, white on a translucent dark band, so the player sees what OK joins. Nothing without the
// menu's font or for an empty text. Restores the matrices, the depth test, the enables, colour
// and blending it changes.
void drawServerLine(const char* text);
