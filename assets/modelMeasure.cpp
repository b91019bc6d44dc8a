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

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The same measures summed in double, for models whose vertices lie near the float range's ends
// (1e37 and more): their float sum overflows, and an infinite centroid would put every vertex
// infinitely far away. Models of ordinary size keep the float measures, to the last bit.
Vector3 centroidInDouble(const Scene3ds& scene, uint32_t vertexTotal) {
    double sum[3] = {0, 0, 0};
    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& v : mesh.vertices) {
            sum[0] += v.x;
            sum[1] += v.y;
            sum[2] += v.z;
        }
    const double n = vertexTotal ? double(vertexTotal) : 1.0;
    return Vector3(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n));
}

float radiusInDouble(const Scene3ds& scene, const Vector3& centroid) {
    double radius = 0;
    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& v : mesh.vertices) {
            const double dx = double(v.x) - centroid.x, dy = double(v.y) - centroid.y,
                         dz = double(v.z) - centroid.z;
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d > radius)
                radius = d;
        }
    return float(radius); // infinite when it is past the float range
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
    if (!finite(m.centroid))
        m.centroid = centroidInDouble(scene, m.vertexTotal);

    float radius = 0;
    for (const Mesh3ds& mesh : scene.meshes)
        for (const Vector3& v : mesh.vertices) {
            const float d = length(m.centroid - v);
            if (d > radius)
                radius = d;
        }
    if (!std::isfinite(radius))
        radius = radiusInDouble(scene, m.centroid);
    m.modelRadius = guardedRadius(radius, m.extent);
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
