// SPDX-License-Identifier: MIT
// Image.h -- a float RGBA picture the texture makers paint into before it is written as TGA
#pragma once

#include <cstddef>
#include <vector>

struct Pixel {
    float r = 0, g = 0, b = 0, a = 1; // 0..1; values outside are clamped when written
};

// Rows run bottom-up: row 0 is the first row stored in the file, which the game's loader makes
// texture row t = 0.
class Image {
  public:
    Image(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int row) { return pixels_[std::size_t(row) * width_ + x]; }
    const Pixel& at(int x, int row) const { return pixels_[std::size_t(row) * width_ + x]; }

  private:
    int width_, height_;
    std::vector<Pixel> pixels_;
};
