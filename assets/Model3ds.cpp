// SPDX-License-Identifier: MIT
// Model3ds.cpp -- measuring a .3ds mesh; the painter records and draws it
#include "assets/Model3ds.h"

#include "assets/meshClosure.h"
#include "assets/modelMeasure.h"
#include "assets/textureCache.h"
#include "scene/BoundingSphere.h"
#include "scene/Painter.h"

#include <new>

Model3ds::Model3ds(const char* path, float yaw_, float size_, int32_t texture_,
                   unsigned copiesPerFrame)
    : yaw(yaw_), size(size_ > 0 ? size_ : 1), texture(texture_) {
    // A failure leaves the scene empty, which draws nothing.
    reader.load(scene, path, triangleCap(copiesPerFrame));
    dropMaterials();
    measure();
    if (texture != -1 && textureHasAlpha(uint32_t(texture)))
        noteTranslucentSceneTexture(); // a player's own 32-bit hull: blended, as it always was
    compile(); // the painter enables texturing first, as loading always left it
}

Model3ds::~Model3ds() = default;

void Model3ds::dropMaterials() {
    scene.materials.clear();
    scene.materials.shrink_to_fit();
    scene.materialCount = 0;
}

void Model3ds::measure() {
    const ModelMeasure m = measureScene(scene);
    boxMax = m.boxMax;
    boxMin = m.boxMin;
    extent = m.extent;
    modelRadius = m.modelRadius;
    centroid = m.centroid;
    vertexTotal = m.vertexTotal;
    closed = isClosedOutwardScene(scene);
}

float Model3ds::scale() const {
    return modelScale(size, extent);
}

void Model3ds::render() {
    if (gPainter)
        gPainter->renderModel(*this);
}

BoundingVolume* Model3ds::createVolume() {
    return new (std::nothrow) BoundingSphere(scale() * modelRadius);
}

void Model3ds::draw() {
    if (gPainter)
        gPainter->drawModel(*this);
}
