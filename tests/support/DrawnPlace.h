// SPDX-License-Identifier: MIT
// DrawnPlace.h -- how far from the server's own history a player draws another player's craft,
// and the flight both hosted-match tests measure it on
//
// Every step the server's place of the craft is recorded; the viewer's interpolation gives the
// craft's place for the moment it draws (ScriptedClient::drawTick), and the truth for that moment
// lies between the two recorded steps around it, in proportion.
#pragma once

#include "flight/Player.h"
#include "net/inputMessage.h"
#include "net/interpolation.h"
#include "scene/Vector3.h"
#include "tests/support/ScriptedClient.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

class DrawnPlaceError {
  public:
    DrawnPlaceError(const ScriptedClient& viewer, const Player& craft, uint16_t craftId)
        : viewer_(viewer), craft_(craft), craftId_(craftId) {}

    // After the server's step serverTick: its place recorded, the drawn one compared.
    void sample(uint32_t serverTick) {
        history_[serverTick] = craft_.position;
        const double at = viewer_.drawTick(serverTick);
        const auto below = history_.find(uint32_t(std::floor(at)));
        const auto above = history_.find(uint32_t(std::ceil(at)));
        CraftSample drawn;
        if (below == history_.end() || above == history_.end() ||
            !viewer_.buffer.craftAt(craftId_, at, drawn))
            return;
        const float t = float(at - std::floor(at));
        const Vector3 truth = below->second + (above->second - below->second) * t;
        errors_.push_back(length(drawn.position - truth));
    }

    const std::vector<double>& errors() const { return errors_; }

  private:
    const ScriptedClient& viewer_;
    const Player& craft_;
    uint16_t craftId_;
    std::map<uint32_t, Vector3> history_;
    std::vector<double> errors_;
};

// The measured flight: full throttle, then a turn of kTurnPerStep radians a step for
// kTurningSteps steps from step 121, then straight. step counts from 1.
struct TurningFlight {
    static constexpr float kTurnPerStep = 0.02f;
    static constexpr int kTurningSteps = 60;

    static void controls(ScriptedClient& pilot, int step) {
        pilot.controls.throttle = 10;
        if (step > 120 && step <= 120 + kTurningSteps)
            pilot.controls.turnHorizontal = quantiseTurn(kTurnPerStep);
    }
};
