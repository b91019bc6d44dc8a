// SPDX-License-Identifier: MIT
// ScriptedClient.h -- a player of a hosted match that flies by a test's script: each server step
// it takes what came, keeps the snapshots as the game keeps them for drawing, and sends its next
// frame of controls
//
// The test owns the server and steps it; serve() is called once a step with the server's step
// count, which stands in for the game's clock.
#pragma once

#include "net/NetClient.h"
#include "net/interpolation.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

struct ScriptedClient {
    static constexpr double kDrawBehindSteps = 6; // the game shows the other crafts 100 ms behind
    static constexpr double kAheadCapSteps = 15; // and guesses the server's clock at most 0.25 s on

    NetClient net;
    std::vector<ClientNotice> seen;
    InputFrame controls; // the frame sent each step; its one-step parts go once
    uint32_t tick = 0;
    std::vector<uint32_t> horizons; // per own snapshot: steps sent beyond the input it applied
    InterpolationBuffer buffer;     // the snapshots, as the game keeps them for drawing
    uint32_t newestArrival = 0;     // the server step the newest snapshot came at

    // Starts the connection (the socket is made now, in the calling thread's namespace).
    void join(const NetClientConfig& config) {
        std::string error;
        ASSERT_TRUE(net.connect(config, error)) << error;
    }
    void serve(uint32_t serverStep) {
        net.service(0);
        for (ClientNotice& notice : net.protocol().takeNotices()) {
            if (notice.kind == ClientNotice::Kind::Snapshot)
                takeSnapshot(notice.snapshot, serverStep);
            seen.push_back(std::move(notice));
        }
        if (!joined())
            return;
        controls.tick = ++tick;
        net.protocol().sendInput(controls);
        controls.turnHorizontal = controls.turnVertical = 0;
        controls.roll = 0;
        controls.firePrimary = controls.fireSecondary = false;
        net.flush();
    }
    void takeSnapshot(const Snapshot& snapshot, uint32_t serverStep) {
        if (snapshot.serverTick > buffer.newestTick())
            newestArrival = serverStep;
        buffer.add(snapshot);
        if (snapshot.ownCraft != kNoCraft && snapshot.inputTick > 0)
            horizons.push_back(tick - snapshot.inputTick);
    }
    // The moment the game would draw the other crafts at: 100 ms behind the server's clock as
    // the newest snapshot and the steps since it came tell it.
    double drawTick(uint32_t serverStep) const {
        const double since = std::min(double(serverStep - newestArrival), kAheadCapSteps);
        return double(buffer.newestTick()) + since - kDrawBehindSteps;
    }
    bool joined() const { return net.protocol().state() == ClientState::Joined; }
    uint8_t place() const { return net.protocol().accept().player; }
    bool heard(GameEventKind kind) const {
        for (const ClientNotice& n : seen)
            if (n.kind == ClientNotice::Kind::Event && n.event.kind == kind)
                return true;
        return false;
    }
    bool heardJoinOf(const std::string& name) const { // a Join event naming that player
        for (const ClientNotice& n : seen)
            if (n.kind == ClientNotice::Kind::Event && n.event.kind == GameEventKind::Join &&
                n.event.name == name)
                return true;
        return false;
    }
};
