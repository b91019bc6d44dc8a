// SPDX-License-Identifier: MIT
// texturePrefetch.h -- TGA images read and decoded on worker threads before they are needed
#pragma once

#include "assets/tgaImage.h"

#include <string>
#include <vector>

// Starts reading and decoding each image at paths on a thread of its own, so that the set-up's
// getTexture later only makes the texture (which needs the GL thread). A path already waiting is
// not read again. Reads files only: no GL, no messages (those come when the image is taken).
void prefetchTgaImages(const std::vector<std::string>& paths);

// The image and status read for path (byte for byte as passed to prefetchTgaImages), waiting for
// its thread if it is still reading; each prefetched image is handed out once. False, and image
// and status untouched, when no prefetch holds path: the caller reads the file itself.
bool takePrefetchedTga(const char* path, TgaImage& image, TgaStatus& status);
