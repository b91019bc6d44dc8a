// SPDX-License-Identifier: MIT
// renderScaleControl.h -- SKARVION_RENDER_SCALE's text, and the automatic scale that holds the cap
#pragma once

constexpr const char* kRenderScaleVariable = "SKARVION_RENDER_SCALE";
constexpr float kLeastRenderScale = 0.5f;     // of the window's width and height
constexpr float kRenderScaleStep = 1.0f / 32; // scales are whole steps: a steady picture size

struct RenderScaleSetting {
    float scale;    // 0.5 to 1 of the window's width and height: the scene's first scale
    bool automatic; // "auto": the scale moves to hold the frame cap
    bool valid;     // false: the text was none of these; scale 1, not automatic
};

// The variable's text: unset or empty gives 1 (the window's own pixels); "auto"; or a decimal
// number from 0.5 to 1 ("0.75", "1"), rounded to the nearest kRenderScaleStep.
RenderScaleSetting parseRenderScale(const char* text);

// The automatic mode's rule. The frame's cost is mostly pixels on a software renderer, about as
// the square of the scale, so the scale moves by the square root of how far the frame is from
// its budget: down when the frames take more than the budget and the cap is missed (frames come
// more than 5 % later than its period: a machine that holds the cap keeps the window's own
// pixels, however little of the budget it has left, and a swap that waits for the refresh moves
// nothing), up (at most 5 % at a time) when they leave a quarter of it unused, never below
// kLeastRenderScale nor above 1. It decides once
// every kFramesPerDecision frames on their smoothed time, so one slow frame moves nothing. Where
// a smaller scale does not make the frame cheaper than it was at full scale (on a software
// renderer the scale-up pass and the extra flush can cost more than the pixels save), it goes
// back to full scale and stays there for kFramesBeforeRetry frames.
class RenderScaleControl {
  public:
    static constexpr int kFramesPerDecision = 15;
    static constexpr double kBudgetShare = 0.8;  // of the period: the rest for the step and the OS
    static constexpr double kMissedShare = 1.05; // of the period: frames further apart miss it

    explicit RenderScaleControl(float scale = 1);

    // One frame's drawing time (seconds, the swap included) and the seconds since the frame
    // before began (the pacing's sleep included: what the player sees), against the cap's
    // period (seconds a frame, more than 0). Returns the scale for the next frame.
    float update(double frameSeconds, double intervalSeconds, double period);
    float scale() const { return scale_; }

    // After this many frames back at full scale, the rule may try a smaller scale again.
    static constexpr int kFramesBeforeRetry = 1800;

  private:
    float scale_;
    double smoothed_ = 0;  // seconds, the frames' time smoothed over about ten frames
    double interval_ = 0;  // seconds, the intervals between frames, smoothed alike
    int frames_ = 0;       // since the last decision
    double fullScale_ = 0; // seconds, the smoothed time last seen at full scale; 0: none yet
    int holdAtFull_ = 0;   // frames left before a smaller scale may be tried again
};
