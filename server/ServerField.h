// SPDX-License-Identifier: MIT
// ServerField.h -- the rock field a server's match flies in: the game's 441 asteroids, placed and
// sized as the game's world set-up places and sizes them, without textures or drawing
#pragma once

#include <memory>
#include <vector>

class Model3ds;
class Object3d;

class ServerField final {
  public:
    // Builds the field into gObjectList from "Data/asteroids.dat" and "Models/Asteroid_1.3ds" of
    // the working folder (a missing file: the rocks at the origin, as in the game), the groups'
    // sizes drawn from randomDraw (seeded by the caller).
    ServerField();
    ~ServerField(); // takes every rock out of the world
    ServerField(const ServerField&) = delete;
    ServerField& operator=(const ServerField&) = delete;

    size_t rocks() const { return rocks_.size(); }

  private:
    std::vector<std::unique_ptr<Model3ds>> models_;
    std::vector<std::unique_ptr<Object3d>> rocks_;
};
