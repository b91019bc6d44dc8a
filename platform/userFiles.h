// SPDX-License-Identifier: MIT
// userFiles.h -- the player's own files: where they live (the XDG folders, config, state and data
// kept apart) and how they are read, written atomically and moved aside when damaged
#pragma once

#include <cstddef>
#include <string>

enum class UserFolder {
    Config, // settings the player edits: $XDG_CONFIG_HOME/skarvion, else ~/.config/skarvion
    State,  // what the game remembers between runs: $XDG_STATE_HOME/skarvion, ~/.local/state/...
    Data,   // what the player has earned (records): $XDG_DATA_HOME/skarvion, ~/.local/share/...
};

// The game's folder of that kind, without a trailing slash. A relative or empty XDG_* value is
// ignored (the base-directory rules say so) and HOME's default is used; "" when HOME is not an
// absolute path either. Looked up anew on every call; nothing is created.
std::string userFolder(UserFolder kind);

// Creates path and every missing folder above it (new ones with mode 0700). True when path is a
// folder afterwards; otherwise false with what went wrong in error ("... is a file", strerror).
bool makeFolders(const std::string& path, std::string& error);

struct UserFileText {
    bool present = false; // a regular file was there and was read whole
    bool refused = false; // something was there but could not be read: see problem
    std::string text;     // the file's bytes when present
    std::string problem;  // why it was refused: "a folder, not a file", "larger than 65536 bytes"
};

// Reads the regular file at path (links followed), at most maxBytes. A missing file is neither
// present nor refused. Never blocks on a FIFO or reads a device.
UserFileText readUserFile(const std::string& path, std::size_t maxBytes);

// Replaces path by text atomically: a new temporary file in the same folder, written whole and
// flushed to disk, then renamed over path, so a reader sees the old file or the new one, never a
// part. A symbolic link at path is not followed and not replaced (nothing is written: the
// player's link is kept). False with what went wrong in error; the old file is then untouched and
// no temporary file is left.
bool writeUserFile(const std::string& path, const std::string& text, std::string& error);

// Renames a damaged file aside to path.bad (path.bad.2, .3, ... when taken), so that nothing the
// player had is lost. The new path, or "" when the rename failed.
std::string moveAside(const std::string& path);
