// SPDX-License-Identifier: MIT
// savedText.h -- the game's own small text files in the player's XDG folders (the remembered
// choices, the records): read with a limit, damaged ones reported once and moved aside, written
// atomically, a folder that cannot be written reported once
#pragma once

#include "platform/userFiles.h"

#include <string>

constexpr std::size_t kSavedTextLimit = 65536; // bytes: a larger file is not the game's

struct SavedText {
    std::string path; // the file's path; "" when there is no folder (HOME unset)
    bool present = false;
    std::string text;
};

// The file name in folder, read whole when it is there. A file that cannot be read (a folder,
// too large, unreadable) is reported in one line on standard error and moved aside, and counts
// as absent. what names the file for the line ("remembered choices").
SavedText readSavedText(UserFolder folder, const char* name, const char* what);

// One line on standard error for a damaged file at path (why: what is wrong with it), which is
// moved aside to path.bad (or .bad.2, ...): nothing the player had is lost.
void reportDamaged(const std::string& path, const char* what, const std::string& why);

// Writes text to name in folder, making the folder first. A failure gives one line on standard
// error the first time for each what, and the game plays on. True when written.
bool writeSavedText(UserFolder folder, const char* name, const char* what, const std::string& text);
