// SPDX-License-Identifier: MIT
// SettingsScreen.h -- the settings screen over the menu or the pause: every setting and binding,
// changed by mouse, keyboard or controller, applied at once and saved on the way out
#pragma once

#include "controls/Input.h"

constexpr const char* kSettingsTitle = "Settings";

void openSettingsScreen();
bool settingsScreenOpen();

// Leaves the screen, writing settings.toml when something changed. A failed write keeps the
// screen open with the reason shown (and on stderr); leaving again goes without saving.
void closeSettingsScreen();

// Draws the screen over the frame while it is open; restores the matrices and the depth test.
void drawSettingsScreen();

// A press while the screen is open: Up and Down (the controller's pad) move between the rows,
// Left and Right change the value, Enter (A) changes it or waits for the input to bind, Backspace
// (B) leaves. While it waits for an input, the next key, mouse or controller button is bound to
// the row's action unless another action has it: the conflict is shown and the same input again
// swaps the two, another is taken instead, Backspace gives up.
void settingsScreenInput(const Input& input);

// A mouse button at (x, y), GL window coordinates with y up: a press binds while waiting for an
// input; a left release on a row changes it forward (a right release backward) or starts a
// rebinding.
void settingsScreenMouse(int button, bool pressed, int x, int y);

// What the screen shows in its rows, for the tests: the row's label and value texts.
int settingsRowCount();
const char* settingsRowLabel(int row);
void settingsRowValue(int row, char* out, int size);
int settingsFocusedRow();
const char* settingsScreenMessage(); // the conflict, the save's result, or ""
