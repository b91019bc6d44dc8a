// SPDX-License-Identifier: MIT
// windowIcon.cpp -- the generated icon image, turned top row first, handed to the platform
#include "shell/windowIcon.h"

#include "assets/tgaImage.h"
#include "platform/windowIdentity.h"

#include <cstdio>
#include <cstring>

void showWindowIcon() {
    TgaImage image;
    const TgaStatus status = readTgaFile(kWindowIconPath, image);
    if (status != TgaStatus::Decoded || image.depth != 32) {
        const std::string message =
            status == TgaStatus::Decoded
                ? std::string("The window icon ") + kWindowIconPath + " has no alpha channel"
                : tgaFailureMessage(status, kWindowIconPath);
        if (!message.empty())
            std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    // The generator stores the rows bottom-up, as for every texture; the icon goes top first.
    const size_t row = size_t(image.width) * 4;
    std::vector<uint8_t> topFirst(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&topFirst[size_t(y) * row], &image.pixels[size_t(image.height - 1 - y) * row],
                    row);
    setGameWindowIcon(image.width, image.height, topFirst.data());
}
