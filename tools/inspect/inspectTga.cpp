// SPDX-License-Identifier: MIT
// inspectTga.cpp -- a decoded TGA image's facts, or its bytes
#include "tools/inspect/inspectTga.h"

#include "assets/tgaImage.h"

using json = nlohmann::ordered_json;

// Decodes a TGA file with readTgaFile and reports either its facts as JSON or its raw pixels on a
// stream. Both functions read the file afresh and get their failure text from tgaFailureMessage.
json inspectTga(const std::string& path) {
    TgaImage image;
    const TgaStatus status = readTgaFile(path.c_str(), image);
    json messages = json::array();
    const std::string message = tgaFailureMessage(status, path.c_str(), image);
    if (!message.empty())
        messages.push_back(message);
    return {
        {"file", path},         {"kind", "tga"},        {"loaded", status == TgaStatus::Decoded},
        {"messages", messages}, {"width", image.width}, {"height", image.height},
        {"depth", image.depth}};
}

bool writeTgaPixels(const std::string& path, std::FILE* out, std::string& message) {
    TgaImage image;
    const TgaStatus status = readTgaFile(path.c_str(), image);
    // Set before the status check, so the caller has the text when false is returned.
    message = tgaFailureMessage(status, path.c_str(), image);
    if (status != TgaStatus::Decoded)
        return false;
    // A short write skips the flush; flushing makes errors in buffered output count too.
    return std::fwrite(image.pixels.data(), 1, image.pixels.size(), out) == image.pixels.size() &&
           std::fflush(out) == 0;
}
