// SPDX-License-Identifier: MIT
// lineFile.h -- a log file that ends on a whole line whatever happens to the disk
#pragma once

#include <cstdio>
#include <string>

// Creates path for writing (it must not exist yet: an existing file is never overwritten) and
// returns a stdio stream onto it, owned by the caller, who fcloses it; null with errno set when
// the file cannot be created. The stream's writes reach the file whole lines at a time as far as
// the file is concerned: when the system refuses one (a full disk, a file-size limit, an I/O
// error), the file is cut back to its last whole line, one line on standard error says that
// `what` (a name such as "event log") stopped there and why, and everything later is dropped
// without a word, so the game plays on. fflush and fclose report success either way.
std::FILE* createLineFile(const char* path, const char* what);

// The same onto a descriptor already open for writing, written from its current offset on and
// left open by fclose (tests). label names the file in the message.
std::FILE* lineFileOnto(int descriptor, const char* what, const char* label);

// The line createLineFile's stream says when a write fails: "Skarvion: the event log
// /tmp/x.log stopped at its last whole line (No space left on device); the game plays on".
std::string lineFileStoppedLine(const char* what, const char* label, int error);
