// SPDX-License-Identifier: MIT
// modelMeasure.cpp -- the bounding box, centroid and radius of a scene's vertices
#include "assets/modelMeasure.h"

#include <cmath>

namespace {

void growBox(const Vector3& v, Vector3& boxMin, Vector3& boxMax) {
    if (v.x > boxMax.x)
        boxMax.x = v.x;
    if (v.x < boxMin.x)
        boxMin.x = v.x;
    if (v.y > boxMax.y)
        boxMax.y = v.y;
    if (v.y < boxMin.y)
        boxMin.y = v.y;
    if (v.z > boxMax.z)
        boxMax.z = v.z;
    if (v.z < boxMin.z)
        boxMin.z = v.z;
}

} // namespace

ModelMeasure measureScene(const Scene3ds& scene) {
    ModelMeasure m;
    for (const Mesh3ds& mesh : scene.meshes) {
        m.vertexTotal += static_cast<uint32_t>(mesh.vertexCount);
        for (const Vector3& v : mesh.vertices) {
            m.centroid += v;
            growBox(v, m.boxMin, m.boxMax);
        }
    }
    m.extent = m.boxMax.x - m.boxMin.x;
    if (m.boxMax.y - m.boxMin.y > m.extent)
        m.extent = m.boxMax.y - m.boxMin.y;
    if (m.boxMax.z - m.boxMin.z > m.extent)
        m.extent = m.boxMax.z - m.boxMin.z;
    if (m.vertexTotal != 0)
        m.centroid *= 1.0f / static_cast<float>(m.vertexTotal);

    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& v : mesh.vertices) {
            const float d = length(m.centroid - v);
            if (d > m.modelRadius)
                m.modelRadius = d;
        }
    return m;
}

float modelScale(float size, float extent) {
    const float scale = size / extent;
    // An extent that overflowed to infinity (vertices near the float range's ends) gives 0.
    return extent > 0 && scale > 0 && std::isfinite(scale) ? scale : size;
}
