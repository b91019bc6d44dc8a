// SPDX-License-Identifier: MIT
// Painter.h -- the drawing side of the game's objects. The objects hold the rules' state and keep
// their virtual operations (draw, drawTransparent, render); each hands its drawing to gPainter,
// which the view installs (view/GlPainter.h) and which makes and owns every GL resource. Without
// a painter (a server, the headless benchmark, the rules' tests) nothing is drawn and no GL
// resource is made: display lists and textures stay 0, shaders null.
#pragma once

#include <cstdint>
#include <string>

class BoundingSphere;
class Burst;
class Geometry;
class LocalPlayer;
class Model3ds;
class Object;
class Object2d;
class Object3d;
class PlayerShield;
class Shader;
struct TgaImage;

class Painter {
  public:
    virtual ~Painter() = default;

    // GL resources, made once per model or image from the core's data.
    virtual void compileGeometry(Geometry& geometry) = 0;      // records render() into displayList
    virtual void releaseGeometry(Geometry& geometry) = 0;      // frees displayList, if any
    virtual uint32_t createTexture(const TgaImage& image) = 0; // 0 on failure
    // A texture's name without its texels (0 on failure), and the texels given to such a name
    // later (false, and nothing made, when image's pixels do not match its size): the names come
    // in the order they are asked for, the picture is createTexture's.
    virtual uint32_t reserveTexture() = 0;
    virtual bool fillTexture(uint32_t name, const TgaImage& image) = 0;
    virtual Shader* createShader(const std::string& path) = 0; // owned by the caller; not null
    virtual void releaseShader(Shader* shader) = 0;            // null: nothing

    // The objects' virtual drawing operations, one for one.
    virtual void renderModel(Model3ds& model) = 0; // Model3ds::render
    virtual void drawGeometry(Geometry& geometry) = 0;
    virtual void drawModel(Model3ds& model) = 0;
    virtual void drawObject(Object& object) = 0;
    virtual void drawObject3d(Object3d& object) = 0;
    virtual void drawBillboard(Object2d& billboard) = 0;
    virtual void drawSphere(BoundingSphere& sphere) = 0;
    virtual void drawShieldEffect(PlayerShield& shield, float now) = 0; // now: the owner's clock
    virtual void drawCockpit(LocalPlayer& craft) = 0;
    virtual void drawBurst(Burst& burst) = 0;
};

// The drawing side in use; borrowed. Null until the view installs its painter (a program that
// links the view has it before main runs), and then for good.
extern Painter* gPainter;
