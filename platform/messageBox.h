// SPDX-License-Identifier: MIT
// messageBox.h -- a modal message with one OK button
#pragma once

// Writes "caption: text" to standard error, then shows the text in a dialog titled caption with
// one OK button (the X program xmessage) and returns when the user has dismissed it. With no
// display, or no xmessage on PATH, the standard-error line is all there is. Never fails.
void messageBox(const char* text, const char* caption);
