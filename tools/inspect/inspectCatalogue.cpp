// SPDX-License-Identifier: MIT
// inspectCatalogue.cpp -- a ship catalogue read the game's way and written out as JSON
#include "tools/inspect/inspectCatalogue.h"

#include "assets/Reader3ds.h"
#include "assets/craftCatalogue.h"
#include "platform/regularFile.h"
#include "tools/inspect/inspectModel.h"

#include <cstdio>

using json = nlohmann::ordered_json;

namespace {

// Reads a ship catalogue through readCraftLines and returns JSON: normally an array with a summary
// followed by one object per ship. Each accepted line is handed to shipJson at once, which loads
// the model it names and measures it, while the numbers of skipped lines are collected for later.
// With requireShips, a file that cannot be opened or has no ship line yields a single object
// instead of an array.
json vectorJson(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

json shipJson(const std::string& catalogue, int ship, int line, const CraftLine& craft) {
    json messages = json::array();
    Reader3ds reader([&messages](const char* text, const char*) { messages.push_back(text); });
    Scene3ds scene;
    // A model that fails to load still gets its full object, with the reader's messages explaining
    // why.
    const bool loaded = reader.load(scene, craft.modelPath);
    json object = {{"file", catalogue},
                   {"kind", "ship"},
                   {"ship", ship},
                   {"line", line},
                   {"modelFile", craft.modelPath},
                   {"yaw", craft.yaw},
                   {"mountA", vectorJson(craft.mountA)},
                   {"mountB", vectorJson(craft.mountB)},
                   {"loaded", loaded},
                   {"messages", messages},
                   {"model", modelJson(scene)}};
    // update adds "scale" and "radius" after the existing keys, since ordered_json keeps insertion
    // order.
    object.update(drawnJson(scene, 1)); // every craft is drawn at size 1
    return object;
}

json summaryJson(const std::string& path, bool opened, const json& messages) {
    return {{"file", path}, {"kind", "catalogue"}, {"loaded", opened}, {"messages", messages}};
}

} // namespace

json inspectCatalogue(const std::string& path, bool requireShips) {
    std::FILE* file = openRegularFile(path.c_str()).file; // never a FIFO or a device
    if (!file && requireShips)
        return {{"file", path},
                {"kind", "unknown"},
                {"loaded", false},
                {"messages", {"cannot be opened"}}};
    // Without requireShips the caller has named the file as a catalogue, so a failed open still
    // yields an array, holding just a summary.
    if (!file)
        return json::array({summaryJson(path, false, {"Unable to find the file: " + path})});

    json ships = json::array(), skipped = json::array();
    const CatalogueEnd end = readCraftLines(
        file,
        [&](const CraftLine& line, int lineNumber) {
            // The size is taken before the push, so ships are numbered from 0 in file order;
            // skipped lines do not use up a number.
            ships.push_back(shipJson(path, static_cast<int>(ships.size()), lineNumber, line));
        },
        [&](int lineNumber) { skipped.push_back(lineNumber); });
    std::fclose(file);
    // Returning here drops the skipped line numbers unreported, so an unrelated file does not
    // cause a message for each of its lines.
    if (requireShips && ships.empty())
        return {{"file", path},
                {"kind", "unknown"},
                {"loaded", false},
                {"messages", {"no ship line: not a ship catalogue"}}};

    for (int lineNumber : skipped) // reported only once the file is known to be a catalogue
        reportSkippedLine(path.c_str(), lineNumber);
    json summary = summaryJson(path, true, json::array());
    // The count is read before the loop below moves the ships out.
    summary["ships"] = ships.size();
    summary["skippedLines"] = skipped;
    summary["linesIgnored"] = end != CatalogueEnd::FileEnd; // ten ships already, or a bound met
    json objects = json::array({summary});
    for (json& ship : ships)
        objects.push_back(std::move(ship));
    return objects;
}
