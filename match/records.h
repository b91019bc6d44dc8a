// SPDX-License-Identifier: MIT
// records.h -- the player's best results, one set for each mode, skill and rival count: most
// kills, best kills per loss, longest life; kept in $XDG_DATA_HOME/skarvion/records
#pragma once

#include "flight/Skill.h"
#include "match/matchChoice.h"

#include <map>
#include <string>
#include <tuple>

constexpr const char* kRecordsFileName = "records";
constexpr const char* kRecordsHeader = "# skarvion records 1"; // the file's first line

struct RecordKey {
    MatchMode mode = MatchMode::FreeForAll;
    Skill skill = Skill::Normal;
    int rivals = 0; // 2, 4 or 8
};

// One match's result for the player, or the bests kept.
struct Record {
    int kills = 0;
    float killsPerLoss = 0; // kills / losses; kills when there was no loss
    float longestLife = 0;  // seconds
};

float killsPerLoss(int kills, int losses);

// Which of the bests a result beat.
struct RecordNews {
    bool first = false; // nothing was kept for these choices yet
    bool kills = false, killsPerLoss = false, longestLife = false;
    bool any() const { return kills || killsPerLoss || longestLife; }
};

class Records {
  public:
    // The records a file's text holds, one line each: "teams normal 4 12 3.00 80.5" (mode,
    // skill, rivals, kills, kills per loss, longest life in seconds). A line that is not one
    // is left out and the first such is told in problem; a text that does not start with the
    // header is not the game's (no records, problem says so). "" for a sound file.
    static Records parse(const std::string& text, std::string& problem);
    std::string text() const; // the header and one line a key, in key order

    bool has(const RecordKey& key) const;
    Record best(const RecordKey& key) const; // zeros when none
    // Takes a result in: each best it beats is kept; says which.
    RecordNews enter(const RecordKey& key, const Record& result);

  private:
    using Key = std::tuple<int, int, int>;
    static Key keyOf(const RecordKey& key);
    std::map<Key, Record> best_;
};

// The results screen's lines for a result entered as news against before (the bests before
// it): whether it is the player's best, and the bests now.
std::string bestLine(const RecordNews& news, const Record& result);
std::string recordLine(const RecordKey& key, const Record& best);

// The records file: read once at the first use (a damaged file: one line, moved aside, its
// sound lines used), a result entered and written atomically; an unwritable folder: one line,
// and the records live on for this run.
RecordNews enterRecord(const RecordKey& key, const Record& result, Record& bestNow);
void loadRecords(); // at start-up: a damaged file is told then, not at the first match's end
void forgetLoadedRecords(); // the next use reads the file again (tests)
