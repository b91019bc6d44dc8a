// SPDX-License-Identifier: MIT
// rememberedChoices.cpp -- the choices file: its text, its reading and its writing
#include "menu/rememberedChoices.h"

#include "match/savedText.h"
#include "events/gameEvents.h"
#include "scene/worldGlobals.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Carries the menu's choices between the selection globals and a small text file. When a flight
// starts, the listener has the globals gathered, turned into text and written; at start-up the
// file is read back, parsed line by line and stored into the globals. Reading is lenient: a bad
// line costs only its own value. Both directions share the name tables, so a name's position there
// must match its enum value.
constexpr const char* kWhat = "remembered choices";
const char* const kModeNames[] = {"free-for-all", "teams"};
const char* const kSkillNames[] = {"easy", "normal", "hard"};

bool wholeNumber(const std::string& text, int low, int high, int& value) {
    // At most nine characters, so the largest value, 999999999, fits an int and even a 32-bit
    // long.
    if (text.empty() || text.size() > 9)
        return false;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "3x" fails here, as does text without
    // a digit; a leading space or plus sign passes.
    if (errno != 0 || *end != '\0' || n < low || n > high)
        return false;
    value = int(n);
    return true;
}

int nameIndex(const std::string& text, const char* const* names, int count) {
    for (int n = 0; n < count; ++n)
        if (text == names[n])
            return n;
    return -1;
}

// Takes one "name=value" line into choices; false when the name or the value is not one of
// the file's.
bool takeLine(const std::string& line, MenuChoices& c) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
    int n = 0;
    if (name == "team")
        return wholeNumber(value, 0, 3, n) && (c.team = n, true);
    if (name == "ship")
        return wholeNumber(value, 0, 2, n) && (c.ship = n, true);
    if (name == "primary")
        return wholeNumber(value, 0, 4, n) && (c.primary = n, true);
    if (name == "secondary")
        return wholeNumber(value, 0, 4, n) && (c.secondary = n, true);
    // The range alone would let 6 through, so the allowed counts are listed as well.
    if (name == "rivals")
        return wholeNumber(value, 0, 8, n) && (n == 0 || n == 2 || n == 4 || n == 8) &&
               (c.rivals = n, true);
    if (name == "limit")
        return wholeNumber(value, 0, kMatchLimitCount - 1, n) && (c.limit = n, true);
    if (name == "mode") {
        n = nameIndex(value, kModeNames, 2);
        return n >= 0 && (c.mode = MatchMode(n), true);
    }
    if (name == "skill") {
        n = nameIndex(value, kSkillNames, 3);
        return n >= 0 && (c.skill = Skill(n), true);
    }
    return false;
}

class RememberListener final : public GameListener {
  public:
    void onFlightStart() override { rememberChoices(); }
};
RememberListener listener;

} // namespace

std::string choicesText(const MenuChoices& c) {
    std::ostringstream text;
    // The skill indexes its name table unchecked, so it must be 0 to 2; a mode other than Teams is
    // written as free-for-all.
    text << kChoicesHeader << "\n"
         << "team=" << c.team << "\nship=" << c.ship << "\nprimary=" << c.primary
         << "\nsecondary=" << c.secondary << "\nrivals=" << c.rivals
         << "\nmode=" << kModeNames[c.mode == MatchMode::Teams ? 1 : 0] << "\nlimit=" << c.limit
         << "\nskill=" << kSkillNames[int(c.skill)] << "\n";
    return text.str();
}

MenuChoices parseChoices(const std::string& text, std::string& problem) {
    MenuChoices choices;
    problem.clear();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kChoicesHeader) {
        problem = "not a Skarvion choices file";
        return choices;
    }
    for (int number = 2; std::getline(lines, line); ++number) {
        if (line.empty())
            continue;
        MenuChoices tried = choices;
        if (takeLine(line, tried))
            choices = tried;
        else if (problem.empty())
            problem = "line " + std::to_string(number) + " is not a choice";
    }
    return choices;
}

MenuChoices heldChoices() {
    MenuChoices c;
    c.team = gSelectedTeam, c.ship = gSelectedShip;
    c.primary = gSelectedPrimary, c.secondary = gSelectedSecondary;
    c.rivals = gSelectedRivals;
    c.mode = gSelectedMode, c.limit = gSelectedLimit, c.skill = gSelectedSkill;
    return c;
}

void holdChoices(const MenuChoices& c) {
    gSelectedTeam = c.team, gSelectedShip = c.ship;
    gSelectedPrimary = c.primary, gSelectedSecondary = c.secondary;
    gSelectedRivals = c.rivals;
    gSelectedMode = c.mode, gSelectedLimit = c.limit, gSelectedSkill = c.skill;
}

void loadRememberedChoices() {
    const SavedText saved = readSavedText(UserFolder::State, kChoicesFileName, kWhat);
    if (!saved.present)
        return;
    std::string problem;
    const MenuChoices choices = parseChoices(saved.text, problem);
    if (!problem.empty())
        reportDamaged(saved.path, kWhat, problem);
    // Reached for a damaged file too: after a wrong header the globals are overwritten with the
    // defaults.
    holdChoices(choices);
}

void rememberChoices() {
    writeSavedText(UserFolder::State, kChoicesFileName, kWhat, choicesText(heldChoices()));
}

void initRememberedChoices() {
    addGameListener(&listener);
}
