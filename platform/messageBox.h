// SPDX-License-Identifier: MIT
// messageBox.h -- a modal message with one OK button
#pragma once

// Writes "caption: text" to standard error, then shows the text in a dialog titled caption with
// one OK button (the X program xmessage) on the display the game uses (platform/screen.h) and
// returns when the user has dismissed it; a message that has had its dialog in this run gets only
// its standard-error line (one dialog per distinct problem). With no display, or no xmessage on
// PATH, the standard-error line is all there is. The same text and caption more than
// kMaxSameMessages times in a row are only counted; the count is said on standard error when
// another message comes or the program ends. Never fails.
void messageBox(const char* text, const char* caption);

constexpr int kMaxSameMessages = 3;

// The dialog alone, without the standard-error line or the repeat count.
void showMessageBox(const char* text, const char* caption);

// A start-up error the game cannot go on from: text on its own line on standard error, the same
// text in a dialog captioned "Error" (so a player started from the desktop learns why), then the
// process ends with status.
[[noreturn]] void fatalError(const char* text, int status);
