// SPDX-License-Identifier: MIT
// renderScaleControl.cpp -- reading the render scale's setting and moving the automatic scale
#include "view/renderScaleControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kSmoothing = 0.2;   // weight of the newest frame in the smoothed time
constexpr double kHeadroom = 0.75;   // of the budget: below it the scale may grow
constexpr double kMostGrowth = 1.05; // a step up at most: growing costs frames if it overshoots
constexpr double kMostShrink = 0.8;  // a step down at most
constexpr double kNoGain = 0.95;     // a smaller scale must save at least 5 % of the full one's

float toStep(double scale) {
    const double stepped = std::round(scale / kRenderScaleStep) * kRenderScaleStep;
    return float(std::clamp(stepped, double(kLeastRenderScale), 1.0));
}

} // namespace

RenderScaleSetting parseRenderScale(const char* text) {
    if (!text || !*text)
        return {1, false, true};
    if (std::strcmp(text, "auto") == 0)
        return {1, true, true};
    // Digits, one point, digits: nothing else (no sign, exponent, spaces or "nan").
    bool digits = false, point = false;
    for (const char* c = text; *c; ++c) {
        if (*c >= '0' && *c <= '9')
            digits = true;
        else if (*c == '.' && !point)
            point = true;
        else
            return {1, false, false};
    }
    const double value = digits ? std::strtod(text, nullptr) : 0;
    if (!(value >= kLeastRenderScale && value <= 1))
        return {1, false, false};
    return {toStep(value), false, true};
}

RenderScaleControl::RenderScaleControl(float scale) : scale_(toStep(scale)) {}

float RenderScaleControl::update(double frameSeconds, double intervalSeconds, double period) {
    if (!(period > 0) || !(frameSeconds >= 0) || !(intervalSeconds >= 0))
        return scale_;
    const bool first = frames_ == 0 && smoothed_ == 0;
    smoothed_ = first ? frameSeconds : smoothed_ + kSmoothing * (frameSeconds - smoothed_);
    interval_ = first ? intervalSeconds : interval_ + kSmoothing * (intervalSeconds - interval_);
    if (holdAtFull_ > 0)
        --holdAtFull_;
    if (++frames_ < kFramesPerDecision)
        return scale_;
    frames_ = 0;
    if (scale_ >= 1) {
        fullScale_ = smoothed_;
    } else if (fullScale_ > 0 && smoothed_ >= fullScale_ * kNoGain) {
        scale_ = 1; // smaller is no faster here: the window's own pixels, for a while
        holdAtFull_ = kFramesBeforeRetry;
        return scale_;
    }
    const double budget = period * kBudgetShare;
    const double load = smoothed_ / budget;
    const bool missed = interval_ > period * kMissedShare;
    double factor = 1;
    if (load > 1 && missed)
        factor = std::max(kMostShrink, std::sqrt(1 / load));
    else if (load < kHeadroom && load > 0)
        factor = std::min(kMostGrowth, std::sqrt(kHeadroom / load));
    if (factor < 1 && holdAtFull_ > 0)
        factor = 1;
    const float next = toStep(scale_ * factor);
    if (next != scale_)
        smoothed_ *= double(next) * next / (double(scale_) * scale_); // the time expected now
    scale_ = next;
    return scale_;
}
