// SPDX-License-Identifier: MIT
// records.cpp -- the records' text, the bests and the file
#include "match/records.h"

#include "match/savedText.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Keeps the bests in one in-memory table backed by a text file. The first load or entered result
// reads the file through parse, which turns its sound lines into map entries; enter then raises
// the bests that a result beats, and the whole table is written back through text(). parse and
// text() must agree on field order and on the mode and skill names. bestLine and recordLine only
// word the outcome for display.
constexpr const char* kWhat = "records";
// A name's index is its enum value: parseLine casts the index to the enum and text() looks the
// name up by it, so the order here must follow MatchMode and Skill.
const char* const kModeNames[] = {"free-for-all", "teams"};
const char* const kSkillNames[] = {"easy", "normal", "hard"};
constexpr float kLongestKept = 1e7f; // seconds: a longer life is not a real one
constexpr int kMostKills = 1000000;

int nameIndex(const std::string& text, const char* const* names, int count) {
    for (int n = 0; n < count; ++n)
        if (text == names[n])
            return n;
    return -1;
}

// Takes exactly six fields: one more word after them refuses the line. key and record are written
// only after every check has passed, so a refused line leaves both as they were.
bool parseLine(const std::string& line, RecordKey& key, Record& record) {
    std::istringstream in(line);
    std::string mode, skill, rest;
    int rivals = 0, kills = 0;
    double perLoss = 0, longest = 0;
    if (!(in >> mode >> skill >> rivals >> kills >> perLoss >> longest) || (in >> rest))
        return false;
    const int m = nameIndex(mode, kModeNames, 2), s = nameIndex(skill, kSkillNames, 3);
    if (m < 0 || s < 0 || (rivals != 2 && rivals != 4 && rivals != 8))
        return false;
    // NaN compares false against both bounds, so finiteness needs its own test.
    if (kills < 0 || kills > kMostKills || !std::isfinite(perLoss) || perLoss < 0 ||
        perLoss > kMostKills || !std::isfinite(longest) || longest < 0 || longest > kLongestKept)
        return false;
    key = {MatchMode(m), Skill(s), rivals};
    record = {kills, float(perLoss), float(longest)};
    return true;
}

Records loaded;
bool wasLoaded = false;

void loadOnce() {
    if (wasLoaded)
        return;
    // Set before the read, so a missing or damaged file is tried once and not again at each use.
    wasLoaded = true;
    const SavedText saved = readSavedText(UserFolder::Data, kRecordsFileName, kWhat);
    if (!saved.present)
        return;
    std::string problem;
    loaded = Records::parse(saved.text, problem);
    if (!problem.empty())
        reportDamaged(saved.path, kWhat, problem);
}

} // namespace

float killsPerLoss(int kills, int losses) {
    // 5 kills without a loss give 5, which also keeps the division away from zero.
    return losses > 0 ? float(kills) / float(losses) : float(kills);
}

Records::Key Records::keyOf(const RecordKey& key) {
    return {int(key.mode), int(key.skill), key.rivals};
}

Records Records::parse(const std::string& text, std::string& problem) {
    Records records;
    problem.clear();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kRecordsHeader) {
        problem = "not a Skarvion records file";
        return records;
    }
    for (int number = 2; std::getline(lines, line); ++number) {
        RecordKey key;
        Record record;
        if (line.empty())
            continue;
        // When two lines have the same choices, the later one replaces the earlier.
        if (parseLine(line, key, record))
            records.best_[keyOf(key)] = record;
        else if (problem.empty())
            problem = "line " + std::to_string(number) + " is not a record";
    }
    return records;
}

std::string Records::text() const {
    std::string text = std::string(kRecordsHeader) + "\n";
    for (const auto& [key, record] : best_) {
        char line[128];
        // Rounds what is kept: 7 kills for 3 losses are written as 2.33, and that is the value a
        // reload gives back.
        std::snprintf(line, sizeof line, "%s %s %d %d %.2f %.1f\n", kModeNames[std::get<0>(key)],
                      kSkillNames[std::get<1>(key)], std::get<2>(key), record.kills,
                      double(record.killsPerLoss), double(record.longestLife));
        text += line;
    }
    return text;
}

bool Records::has(const RecordKey& key) const {
    return best_.count(keyOf(key)) > 0;
}

Record Records::best(const RecordKey& key) const {
    const auto found = best_.find(keyOf(key));
    return found == best_.end() ? Record() : found->second;
}

RecordNews Records::enter(const RecordKey& key, const Record& result) {
    RecordNews news;
    // Must come before best_[...], which inserts a zero record for a missing key and would make
    // has() true.
    news.first = !has(key);
    Record& best = best_[keyOf(key)];
    // Each best is judged by itself and a tie beats nothing. With 12 kills, 3.00 and 80.5 s kept,
    // a result of 10 kills, 5.00 and 80.5 s raises only kills per loss, so the kept record can mix
    // several matches.
    news.kills = news.first || result.kills > best.kills;
    news.killsPerLoss = news.first || result.killsPerLoss > best.killsPerLoss;
    news.longestLife = news.first || result.longestLife > best.longestLife;
    if (news.kills)
        best.kills = result.kills;
    if (news.killsPerLoss)
        best.killsPerLoss = result.killsPerLoss;
    if (news.longestLife)
        best.longestLife = result.longestLife;
    return news;
}

std::string bestLine(const RecordNews& news, const Record& result) {
    if (news.first)
        return "Your first match with these choices: your best so far";
    if (!news.any())
        return "Not your best";
    std::string which;
    // Copies what into which at once, so the text buffer below can be reused between calls. With
    // kills and K/D beaten the line reads "Your best: 12 kills, K/D 3.00".
    auto add = [&which](bool beaten, const std::string& what) {
        if (beaten)
            which += (which.empty() ? "" : ", ") + what;
    };
    char text[32];
    add(news.kills, std::to_string(result.kills) + " kills");
    std::snprintf(text, sizeof text, "K/D %.2f", double(result.killsPerLoss));
    add(news.killsPerLoss, text);
    std::snprintf(text, sizeof text, "a life of %.0f s", double(result.longestLife));
    add(news.longestLife, text);
    return "Your best: " + which;
}

std::string recordLine(const RecordKey& key, const Record& best) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Records (%s, %s, %d rivals): %d kills, K/D %.2f, longest "
                  "life %.0f s",
                  key.mode == MatchMode::Teams ? "Teams" : "Free for all",
                  key.skill == Skill::Easy   ? "Easy"
                  : key.skill == Skill::Hard ? "Hard"
                                             : "Normal",
                  key.rivals, best.kills, double(best.killsPerLoss), double(best.longestLife));
    return text;
}

RecordNews enterRecord(const RecordKey& key, const Record& result, Record& bestNow) {
    // Must precede enter: the write below replaces the file's text with the table, so records not
    // read first would be lost from it.
    loadOnce();
    const RecordNews news = loaded.enter(key, result);
    bestNow = loaded.best(key);
    writeSavedText(UserFolder::Data, kRecordsFileName, kWhat, loaded.text());
    return news;
}

void loadRecords() {
    loadOnce();
}

void forgetLoadedRecords() {
    // Drops only the copy in memory; the file stays as it is.
    loaded = Records();
    wasLoaded = false;
}
