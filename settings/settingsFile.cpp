// SPDX-License-Identifier: MIT
// settingsFile.cpp -- settings.toml's keys, their checks, the text written back
#include "settings/settingsFile.h"

#include "platform/userFiles.h"
#include "settings/settingsKeys.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

namespace {

// Turns settings.toml into a Settings object and back, and keeps a snapshot of what the file held
// to decide whether a save is needed. loadSettings reads the text and hands it to parseSettings,
// which blanks lines that toml++ rejects until the rest parses, then lets Reader copy the values
// over the defaults and collect one message per problem. formatSettings writes the same keys and
// bindings back as a whole file. loadSettings has to run before saveSettings, since the snapshot
// it fills decides both whether to write and whether the old file is moved aside first.
constexpr const char* kKeysTable = "keys";       // keyboard and mouse bindings
constexpr const char* kButtonsTable = "buttons"; // controller bindings
constexpr int kMostSkippedLines = 64;            // a file beyond that many bad lines: defaults

// Copies a parsed table into a SettingsRead that starts at the defaults, so a value that is
// refused needs no repair: its field is simply left alone. Both members are references and last
// only as long as the parseSettings call that made them.
class Reader {
  public:
    Reader(const std::string& path, SettingsRead& out) : path_(path), out_(out) {}

    // inLineOrder reads the line number back out of this text, so the message must go on starting
    // with the path, a colon and the number.
    void problem(const toml::source_region& where, const std::string& key,
                 const std::string& what) {
        out_.problems.push_back(path_ + ":" + std::to_string(where.begin.line) + ": " + key + ": " +
                                what);
    }

    void read(const toml::table& root) {
        for (const auto& [tableKey, node] : root) {
            const std::string table(tableKey.str());
            const toml::table* entries = node.as_table();
            // The two binding tables have no entries in the scalar key table, so they are taken
            // out before isKeyTable, which would call them unknown.
            if (table == kKeysTable || table == kButtonsTable) {
                if (entries)
                    readBindings(*entries, table == kButtonsTable);
                else
                    problem(node.source(), table, "not a table of bindings; ignored");
                continue;
            }
            const bool known = isKeyTable(table);
            // An unknown table costs one message, not one for each entry in it. A known name that
            // holds a plain value, such as sound = 5, is told apart as "not a table".
            if (!known || !entries) {
                problem(node.source(), table,
                        known ? "not a table; ignored" : "no such setting; ignored");
                continue;
            }
            for (const auto& [nameKey, value] : *entries)
                readScalar(table, std::string(nameKey.str()), value);
        }
    }

  private:
    void readScalar(const std::string& table, const std::string& name, const toml::node& value) {
        const std::string id = table + "." + name;
        const Key* key = findKey(table, name);
        if (!key) {
            problem(value.source(), id, "no such setting; ignored");
            return;
        }
        // The fallback text comes from a fresh Settings, which is also what the field still holds:
        // TOML forbids giving a key twice, so no earlier value can have replaced the default.
        const std::string fallback = "using " + valueText(*key, Settings());
        switch (key->type) {
        case Key::Bool:
            // value_exact makes no conversions, so 1 or "true" in quotes is refused here.
            if (const auto flag = value.value_exact<bool>())
                out_.settings.*key->flag = *flag;
            else
                problem(value.source(), id, "not true or false; " + fallback);
            return;
        case Key::Int:
        case Key::Float: {
            const std::optional<double> number =
                value.is_number() ? value.value<double>() : std::nullopt;
            if (!number) {
                problem(value.source(), id, "not a number; " + fallback);
                return;
            }
            // Whole numbers may be written with a fraction of zero: max_fps = 60.0 passes and is
            // stored as 60, while 60.5 is refused.
            if (key->type == Key::Int && *number != std::floor(*number)) {
                problem(value.source(), id, "not a whole number; " + fallback);
                return;
            }
            // Written as a negated "inside" test so that nan, which TOML allows and which fails
            // every comparison, is refused too. Infinity passes the whole-number test above and is
            // stopped here. Past this point the value lies within the key's range, so the
            // conversion to int cannot overflow.
            if (!(*number >= key->least && *number <= key->most)) {
                problem(value.source(), id,
                        "not from " + numberText(key->least) + " to " + numberText(key->most) +
                            "; " + fallback);
                return;
            }
            if (key->type == Key::Int)
                out_.settings.*key->whole = int(*number);
            else
                out_.settings.*key->real = float(*number);
            return;
        }
        case Key::Scale: {
            const std::optional<std::string> text = value.value_exact<std::string>();
            const std::optional<double> number =
                value.is_number() ? value.value<double>() : std::nullopt;
            // Two forms are taken: the text "auto" or a number. parseRenderScaleNumber checks the
            // range itself and switches the automatic mode off.
            if (text && *text == kAutoRenderScale) {
                out_.settings.renderScale = 1; // where the automatic mode starts
                out_.settings.renderScaleAuto = true;
            } else if (!number || !parseRenderScaleNumber(*number, out_.settings))
                problem(value.source(), id, "not from 0.5 to 1 nor \"auto\"; " + fallback);
            return;
        }
        case Key::Sync:
        case Key::Window:
        case Key::Text: {
            const std::optional<std::string> text = value.value_exact<std::string>();
            // False for a value that is not a string, which then skips the parsers and falls
            // through to the message. parseSync and parseWindow write to the settings only on
            // success, so a refused text leaves the default standing.
            bool good = bool(text);
            if (good && key->type == Key::Sync)
                good = parseSync(*text, out_.settings.sync);
            else if (good && key->type == Key::Window)
                good = parseWindow(*text, out_.settings);
            else if (good)
                out_.settings.*key->text = *text;
            // For sync and window the key's own file comment serves as the list of choices: sync =
            // "fast" reports: not one of "off", "on" or "adaptive"; using "adaptive".
            if (!good)
                problem(value.source(), id,
                        std::string(key->type == Key::Text ? "not a text" : "not one of ") +
                            (key->type == Key::Text ? "" : key->comment) + "; " + fallback);
            return;
        }
        }
    }

    // Works in two passes over the same entries: the first clears the listed actions, the second
    // adds their inputs. In a single pass, an input could be refused because of a default that a
    // later entry was about to clear.
    void readBindings(const toml::table& entries, bool controller) {
        const char* table = controller ? kButtonsTable : kKeysTable;
        Bindings& bindings = out_.settings.bindings;
        // Marks the actions whose bindings of this kind now come from the file, so that
        // readBinding can tell them from defaults still in place.
        bool listed[kActionCount] = {};
        // Every action the file lists loses its defaults of this kind first: the file's list is
        // the whole of it, and a default it takes from another action yields to it.
        for (const auto& [nameKey, value] : entries)
            if (const std::optional<Action> action = actionNamed(nameKey.str()))
                if (value.is_array()) {
                    // Only a real list counts. An action given as a plain value keeps its defaults
                    // and is reported in the second pass, and an empty list leaves the action with
                    // no binding of this kind.
                    listed[int(*action)] = true;
                    bindings.clear(*action, controller);
                }
        for (const auto& [nameKey, value] : entries) {
            const std::string id = std::string(table) + "." + std::string(nameKey.str());
            const std::optional<Action> action = actionNamed(nameKey.str());
            if (!action) {
                problem(value.source(), id, "no such action; ignored");
                continue;
            }
            const toml::array* list = value.as_array();
            if (!list) {
                problem(value.source(), id,
                        "not a list of names like [\"W\"]; using the default bindings");
                continue;
            }
            for (const toml::node& element : *list)
                readBinding(id, *action, element, controller, listed);
        }
    }

    // Adds one name from an action's list, or reports it and goes on, so a bad name does not cost
    // the others in the same list.
    void readBinding(const std::string& id, Action action, const toml::node& element,
                     bool controller, const bool* listed) {
        Bindings& bindings = out_.settings.bindings;
        const std::optional<std::string> name = element.value_exact<std::string>();
        const std::optional<Input> input = name ? inputNamed(*name) : std::nullopt;
        if (!input) {
            problem(element.source(), id,
                    (name ? quoted(*name) + " is no key or button" : std::string("not a name")) +
                        "; ignored");
            return;
        }
        // Each table takes its own kind only. The clearing pass touched just that kind, so a
        // controller button accepted from the keys table would escape it.
        if (input->fromController() != controller) {
            problem(element.source(), id,
                    quoted(*name) +
                        (controller ? " is no controller button"
                                    : " is a controller "
                                      "button") +
                        "; ignored");
            return;
        }
        // When two listed actions claim the same input, the one read first keeps it, and toml++
        // tables are walked in key order, not in the file's order. A holder that is not listed has
        // the input only by default and gives it up below.
        const std::optional<Action> holder = bindings.conflictFor(action, *input);
        if (holder && listed[int(*holder)]) {
            problem(element.source(), id,
                    quoted(*name) + " is bound to " + actionName(*holder) + " already; ignored");
            return;
        }
        if (holder)
            bindings.unbind(*input); // a default the file gives to another action
        // Comes after the unbind, so the input does not stay with its former holder as well.
        bindings.add(action, *input);
    }

    const std::string& path_;
    SettingsRead& out_;
};

// The text with line (1 and up) blanked, its line count unchanged.
std::string withoutLine(const std::string& text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line && start != std::string::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos || start >= text.size())
        return text.substr(0, text.size() - 1); // a fault past the end: drop the last character
    const std::size_t end = text.find('\n', start);
    std::string out = text;
    out.erase(start, end == std::string::npos ? std::string::npos : end - start);
    return out;
}

// The reader walks tables in key order; the player reads the lines in the file's order.
void inLineOrder(std::vector<std::string>& problems, std::size_t from, const std::string& path) {
    const auto lineOf = [&path](const std::string& problem) {
        // Skips the path and the colon after it; strtol then stops at the next colon.
        return std::strtol(problem.c_str() + path.size() + 1, nullptr, 10);
    };
    std::stable_sort(
        problems.begin() + long(from), problems.end(),
        [&lineOf](const std::string& a, const std::string& b) { return lineOf(a) < lineOf(b); });
}

// The snapshot that settingsChanged compares with. damaged means the file was refused or had at
// least one problem, and makes the next save move it aside.
struct Loaded {
    bool present = false;
    Settings settings; // what the file held (the defaults when missing)
    bool damaged = false;
};
Loaded gLoaded;

} // namespace

// Tries the whole text again after each blanked line. toml++ stops at its first syntax error, so
// each round finds one more, and values are read only once a parse succeeds. Up to 64 bad lines
// can be skipped; an error on the 65th attempt gives the defaults.
SettingsRead parseSettings(const std::string& text, const std::string& path) {
    SettingsRead out;
    std::string rest = text;
    for (int skipped = 0; skipped <= kMostSkippedLines; ++skipped) {
        try {
            const toml::table root = toml::parse(rest, path);
            // The syntax errors already collected stay at the front; only what Reader adds after
            // this index is sorted.
            const std::size_t syntax = out.problems.size();
            Reader(path, out).read(root);
            inLineOrder(out.problems, syntax, path);
            return out;
        } catch (const toml::parse_error& error) {
            const toml::source_region& where = error.source();
            out.problems.push_back(path + ":" + std::to_string(where.begin.line) +
                                   ": syntax error: " + std::string(error.description()) +
                                   "; the line is skipped");
            const std::string shorter = withoutLine(rest, where.begin.line);
            // Blanking a line that is already blank changes nothing and would bring the same error
            // back, so the loop gives up at once.
            if (shorter == rest || shorter.empty())
                break;
            rest = shorter;
        }
    }
    out.settings = Settings();
    out.problems.push_back(path + ": too many errors; every setting at its default");
    return out;
}

// Emits the scalar keys grouped by table, then both binding tables, in a form parseSettings reads
// back.
std::string formatSettings(const Settings& s) {
    std::ostringstream out;
    out << "# Skarvion's settings, written by the game when you change them in its settings\n"
           "# screen. You may edit them by hand; a bad value is named on the console when the\n"
           "# game starts, and its default used. SKARVION_VOLUME, SKARVION_MAX_FPS and\n"
           "# SKARVION_RENDER_SCALE, when set, win over the values here.\n";
    const char* table = "";
    std::size_t count = 0;
    const Key* keys = settingsKeys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Key& key = keys[i];
        // A header is written whenever the table name changes. This works only while the keys of
        // one table stand together in the key list, because TOML rejects a table defined twice.
        // Comparing as std::string compares the characters, not the pointers.
        if (std::string(table) != key.table) {
            table = key.table;
            out << "\n[" << table << "]\n";
        }
        // Gives lines such as: master = 80 # 0 to 100, over every sound.
        out << key.name << " = " << valueText(key, s) << " # " << key.comment << "\n";
    }
    for (bool controller : {false, true}) {
        out << "\n# " << (controller ? "Controller buttons" : "Keys and mouse buttons")
            << " for each action; [] for none.\n[" << (controller ? kButtonsTable : kKeysTable)
            << "]\n";
        // Actions without an input are written too, as []. If one were left out, the next load
        // would give it its default bindings again.
        for (int a = 0; a < kActionCount; ++a) {
            out << actionName(Action(a)) << " = [";
            const char* separator = "";
            for (const Input& input : s.bindings.inputsOf(Action(a)))
                if (input.fromController() == controller) {
                    out << separator << quoted(inputName(input));
                    separator = ", ";
                }
            out << "]\n";
        }
    }
    return out.str();
}

std::string settingsPath() {
    const std::string folder = userFolder(UserFolder::Config);
    return folder.empty() ? std::string() : folder + "/" + kSettingsFileName;
}

// Both the snapshot and the settings in force are reset first, so each early return leaves them
// equal and settingsChanged answers false.
void loadSettings() {
    gLoaded = Loaded();
    gSettings = Settings();
    const std::string path = settingsPath();
    if (path.empty())
        return;
    const UserFileText file = readUserFile(path, kMostSettingsBytes);
    if (file.refused) {
        std::fprintf(stderr, "%s: %s; every setting at its default\n", path.c_str(),
                     file.problem.c_str());
        // Marked damaged although nothing was read, so a later save moves the refused file aside
        // before writing.
        gLoaded.damaged = true;
        gLoaded.present = true;
        return;
    }
    if (!file.present)
        return;
    SettingsRead read = parseSettings(file.text, path);
    for (const std::string& line : read.problems)
        std::fprintf(stderr, "%s\n", line.c_str());
    gLoaded.present = true;
    // One unknown key is enough: formatSettings writes only what it knows, so the player's line
    // would be lost in the rewrite.
    gLoaded.damaged = !read.problems.empty();
    gLoaded.settings = read.settings;
    gSettings = read.settings;
}

bool settingsChanged() {
    return gSettings != gLoaded.settings;
}

// Writes only on a difference, so a damaged file stays where it is until a setting changes. On
// failure the snapshot is left as it was, and the next call tries again.
bool saveSettings(std::string& error) {
    if (!settingsChanged())
        return true;
    const std::string path = settingsPath();
    if (path.empty()) {
        error = "no folder for settings (HOME is not set)";
        return false;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!makeFolders(folder, error))
        return false;
    // Has to come before the write, which would replace the file. If the move fails, nothing is
    // written.
    if (gLoaded.damaged && moveAside(path).empty()) {
        error = path + " could not be moved aside to keep what it held";
        return false;
    }
    if (!writeUserFile(path, formatSettings(gSettings), error))
        return false;
    // The file now holds what is in force, so a second save does nothing, and the cleared damaged
    // flag keeps the new file from being moved aside.
    gLoaded = {true, gSettings, false};
    return true;
}
