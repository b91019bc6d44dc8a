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
    // Summed in double: the vertices of a model near the float range's ends (1e37 and more) add
    // up past it, and an infinite centroid would put every vertex infinitely far away.
    double sum[3] = {0, 0, 0};
    for (const Mesh3ds& mesh : scene.meshes) {
        m.vertexTotal += static_cast<uint32_t>(mesh.vertexCount);
        for (const Vector3& v : mesh.vertices) {
            sum[0] += v.x;
            sum[1] += v.y;
            sum[2] += v.z;
            growBox(v, m.boxMin, m.boxMax);
        }
    }
    m.extent = m.boxMax.x - m.boxMin.x;
    if (m.boxMax.y - m.boxMin.y > m.extent)
        m.extent = m.boxMax.y - m.boxMin.y;
    if (m.boxMax.z - m.boxMin.z > m.extent)
        m.extent = m.boxMax.z - m.boxMin.z;
    if (m.vertexTotal != 0)
        m.centroid = Vector3(float(sum[0] / m.vertexTotal), float(sum[1] / m.vertexTotal),
                             float(sum[2] / m.vertexTotal));

    double radius = 0;
    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& v : mesh.vertices) {
            const double dx = double(v.x) - m.centroid.x, dy = double(v.y) - m.centroid.y,
                         dz = double(v.z) - m.centroid.z;
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d > radius)
                radius = d;
        }
    m.modelRadius = guardedRadius(float(radius), m.extent);
    return m;
}

float guardedRadius(float radius, float extent) {
    if (std::isfinite(radius))
        return radius;
    // As modelScale counts an extent it cannot divide by as 1, so that the model is drawn at its
    // size: the sphere is then the one that size spans.
    return std::isfinite(extent) && extent > 0 ? extent * 0.5f : 0.5f;
}

float modelScale(float size, float extent) {
    const float scale = size / extent;
    // An extent that overflowed to infinity (vertices near the float range's ends) gives 0.
    return extent > 0 && scale > 0 && std::isfinite(scale) ? scale : size;
}
