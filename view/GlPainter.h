// SPDX-License-Identifier: MIT
// GlPainter.h -- the game's painter: every object drawn with fixed-function OpenGL, the display
// lists, textures and shaders made from the core's data. Installed as gPainter before main runs in
// every program that links the game's drawing (the view library's link options pull it in).
#pragma once

#include "scene/Painter.h"

class GlPainter final : public Painter {
  public:
    void compileGeometry(Geometry& geometry) override; // a Model3ds enables texturing first
    void releaseGeometry(Geometry& geometry) override;
    uint32_t createTexture(const TgaImage& image) override; // view/textureUpload.cpp
    uint32_t reserveTexture() override;
    bool fillTexture(uint32_t name, const TgaImage& image) override;
    Shader* createShader(const std::string& path) override; // view/craftDrawing.cpp
    void releaseShader(Shader* shader) override;

    void renderModel(Model3ds& model) override; // view/modelDrawing.cpp
    void drawGeometry(Geometry& geometry) override;
    void drawModel(Model3ds& model) override;
    void drawObject(Object& object) override;
    void drawObject3d(Object3d& object) override;
    void drawBillboard(Object2d& billboard) override;
    void drawSphere(BoundingSphere& sphere) override;
    void drawShieldEffect(PlayerShield& shield, float now) override; // view/craftDrawing.cpp
    void drawCockpit(LocalPlayer& craft) override;
    void drawBurst(Burst& burst) override;
};
