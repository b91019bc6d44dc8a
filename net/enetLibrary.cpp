// SPDX-License-Identifier: MIT
// enetLibrary.cpp -- ENet's one-time set-up, its counted allocations and the clock the
// transport keeps time with
#include "net/enetLibrary.h"

#include "net/protocol.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <enet/enet.h>
#include <mutex>

namespace {

// Puts ENet behind a few calls and counts the heap memory it holds. initialiseEnet installs the
// allocation wrappers, which keep gEnetBytes current for enetLiveBytes to read; the counter is
// atomic because allocation and reading may happen on different threads. sendToPeer creates its
// packets through those wrappers, so initialiseEnet has to succeed before it is used. monotonicMs
// stands apart and needs no set-up.
std::atomic<size_t> gEnetBytes{0};

// Each block carries its size in front, aligned for anything ENet stores.
constexpr size_t kHeader = alignof(std::max_align_t);

void* countedMalloc(size_t size) {
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        return nullptr;
    // The stored size leaves out the header, so countedFree subtracts exactly what is added here.
    std::memcpy(block, &size, sizeof size);
    gEnetBytes += size;
    return block + kHeader;
}

void countedFree(void* memory) {
    if (!memory)
        return;
    // Steps back to the address malloc returned; memory must therefore come from countedMalloc.
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    size_t size;
    std::memcpy(&size, block, sizeof size);
    gEnetBytes -= size;
    std::free(block);
}

// ENet's default aborts without a word.
void outOfMemory() {
    std::fputs("skarvion: out of memory in the network layer\n", stderr);
    std::abort();
}

} // namespace

bool initialiseEnet() {
    static std::once_flag once;
    static bool initialised = false;
    std::call_once(once, [] {
        ENetCallbacks callbacks;
        std::memset(&callbacks, 0, sizeof callbacks);
        callbacks.malloc = countedMalloc;
        callbacks.free = countedFree;
        callbacks.no_memory = outOfMemory;
        initialised = enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
        // Registered only after success, so a failed start is never paired with a deinitialise at
        // exit.
        if (initialised)
            std::atexit(enet_deinitialize);
    });
    return initialised;
}

size_t enetLiveBytes() {
    return gEnetBytes.load();
}

uint64_t monotonicMs() {
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

bool sendToPeer(ENetPeer* peer, uint8_t channel, const uint8_t* bytes, size_t size) {
    const enet_uint32 flags = channel == kChannelEvents ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes, size, flags);
    if (!packet)
        return false;
    // On success ENet owns the packet and frees it after sending.
    if (enet_peer_send(peer, channel, packet) != 0) {
        enet_packet_destroy(packet); // not queued: still ours
        return false;
    }
    return true;
}
