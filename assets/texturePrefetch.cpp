// SPDX-License-Identifier: MIT
// texturePrefetch.cpp -- the worker threads that read the set-up's images ahead of the GL thread
#include "assets/texturePrefetch.h"

#include <future>
#include <map>
#include <mutex>
#include <system_error>

namespace {

struct Decoded {
    TgaImage image;
    TgaStatus status = TgaStatus::CannotOpen;
};

std::mutex pendingLock; // guards pending: the GL thread takes what the set-up thread asked for
std::map<std::string, std::future<Decoded>> pending;

Decoded decode(const std::string& path) {
    Decoded decoded;
    decoded.status = readTgaFile(path.c_str(), decoded.image);
    return decoded;
}

} // namespace

void prefetchTgaImages(const std::vector<std::string>& paths) {
    const std::lock_guard<std::mutex> hold(pendingLock);
    for (const std::string& path : paths) {
        if (pending.find(path) != pending.end())
            continue;
        try {
            pending.emplace(path, std::async(std::launch::async, decode, path));
        } catch (const std::system_error&) {
            return; // no thread to be had: the rest are read when they are needed
        }
    }
}

bool takePrefetchedTga(const char* path, TgaImage& image, TgaStatus& status) {
    std::future<Decoded> result;
    {
        const std::lock_guard<std::mutex> hold(pendingLock);
        const auto found = pending.find(path);
        if (found == pending.end())
            return false;
        result = std::move(found->second);
        pending.erase(found);
    }
    Decoded decoded = result.get(); // readTgaFile throws nothing: bad_alloc becomes a status
    image = std::move(decoded.image);
    status = decoded.status;
    return true;
}
