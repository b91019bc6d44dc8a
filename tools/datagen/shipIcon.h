// SPDX-License-Identifier: MIT
// shipIcon.h -- the game's desktop icon: a ship's mesh drawn by a small software rasteriser
#pragma once

#include <string>
#include <vector>

#include "Mesh.h"

// The ship (game axes: nose along +x, y up) seen from above and ahead of its left side, in the
// hull's grey, filling a square of size x size pixels but for a small margin. RGBA bytes, top row
// first, transparent where the ship is not, antialiased edges. Triangles with a corner index out
// of range or a corner that is not finite are skipped; a mesh with nothing left to draw gives a
// fully transparent image.
std::vector<unsigned char> renderShipIcon(const Mesh& mesh, int size);

// Writes an image from renderShipIcon as a PNG. Returns false, after a message on standard error,
// when the file cannot be written.
bool writeIconPng(const std::string& path, const std::vector<unsigned char>& rgba, int size);

// The icon in the sizes the desktop asks for, laid out as a hicolor theme:
// FOLDER/SIZE/apps/skarvion.png for SIZE 48x48, 128x128 and 256x256. False after a message when
// a folder or file cannot be written.
bool writeShipIcons(const std::string& folder, const Mesh& ship);

// The window's icon (the game sets it as _NET_WM_ICON): the same picture, kWindowIconSize pixels
// square, as a 32-bit TGA with alpha. False after a message when the file cannot be written.
constexpr int kWindowIconSize = 64;
bool writeWindowIcon(const std::string& path, const Mesh& ship);
