// SPDX-License-Identifier: MIT
// Model3ds.cpp -- measuring a .3ds mesh and recording it into a display list
#include "assets/Model3ds.h"

#include "assets/meshClosure.h"
#include "assets/modelMeasure.h"
#include "assets/textureCache.h"
#include "scene/BoundingSphere.h"
#include "scene/drawMode.h"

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
    glEnable(GL_TEXTURE_2D);
    compile();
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

void Model3ds::applyModelTransform() const {
    glRotatef(yaw, 0, 1, 0);
    const float s = scale();
    glScalef(s, s, s);
    glTranslatef(-centroid.x, -centroid.y, -centroid.z);
}

void Model3ds::render() {
    applyModelTransform();
    for (const Mesh3ds& mesh : scene.meshes)
        renderMesh(mesh);
}

void Model3ds::renderMesh(const Mesh3ds& mesh) const {
    glBegin(GL_TRIANGLES);
    for (const Face3ds& face : mesh.faces) { // the reader keeps only faces of existing vertices
        for (int corner = 0; corner < 3; ++corner) {
            const int index = face.vertex[corner];
            if (texture != -1)
                glTexCoord2f(kModelCornerTexCoords[corner][0], kModelCornerTexCoords[corner][1]);
            const Vector3& n = mesh.normals[index];
            const Vector3& v = mesh.vertices[index];
            glNormal3f(n.x, n.y, n.z);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
}

BoundingVolume* Model3ds::createVolume() {
    return new (std::nothrow) BoundingSphere(scale() * modelRadius);
}

void Model3ds::draw() {
    if (texture != -1) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    }
    // Culling needs the default winding (counter-clockwise in front), which every transform of
    // the game keeps: rotations and positive scales only.
    const bool cull = closed && fastDrawing();
    if (cull)
        glEnable(GL_CULL_FACE);
    glCallList(displayList);
    if (cull)
        glDisable(GL_CULL_FACE);
}
