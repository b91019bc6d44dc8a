// SPDX-License-Identifier: MIT
// shipIcon.cpp -- a ship's mesh rasterised into the game's desktop icon, written as PNG
#include "shipIcon.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "Image.h"     // Pixel
#include "tgaWriter.h" // writeTga

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h> // stbi_write_png

namespace {

// Each icon pixel is the mean of kSamples x kSamples samples: smooth edges even at 48 pixels.
constexpr int kSamples = 4;
constexpr float kMargin = 0.06f; // share of the icon left empty on each side
const Vec3 kHull(0.66f, 0.71f, 0.80f);
// A dark rim round the silhouette keeps the light hull apart from a light panel behind it.
const Vec3 kRim(0.10f, 0.12f, 0.16f);
const Vec3 kLight = normalize(Vec3(-0.3f, 0.8f, 0.5f)); // view space: upper left, in front
constexpr float kAmbient = 0.3f, kDiffuse = 0.8f;
constexpr int kIconSizes[] = {48, 128, 256}; // 256: what software centres show

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A model point in view space (x right, y up, z toward the eye): the ship turned so its nose
// points to the lower left, then its deck tipped toward the viewer.
Vec3 toView(const Vec3& p) {
    const float yaw = 2.4f, pitch = 0.55f;
    const float x = p.x * std::cos(yaw) + p.z * std::sin(yaw);
    const float z = -p.x * std::sin(yaw) + p.z * std::cos(yaw);
    return {x, p.y * std::cos(pitch) - z * std::sin(pitch),
            p.y * std::sin(pitch) + z * std::cos(pitch)};
}

// The picture at kSamples times the icon's size, before it is averaged down.
struct Raster {
    int size;                  // samples a side
    std::vector<float> depth;  // view z of the nearest surface; -infinity where nothing is
    std::vector<float> bright; // brightness of that surface
};

constexpr float kEmpty = -std::numeric_limits<float>::infinity();

// Draws one triangle given in sample coordinates (x right, y down, z toward the eye), keeping the
// nearest surface at each sample.
void fillTriangle(Raster& r, const Vec3& a, const Vec3& b, const Vec3& c, float brightness) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 1e-9f))
        return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(r.size - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(r.size - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Barycentric weights, all of one sign inside whichever way the triangle winds.
            const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            const float z = wa * a.z + wb * b.z + wc * c.z;
            const std::size_t at = std::size_t(y) * r.size + x;
            if (z > r.depth[at]) {
                r.depth[at] = z;
                r.bright[at] = brightness;
            }
        }
    }
}

// Averages each kSamples x kSamples block into one pixel; the share of covered samples is alpha.
std::vector<Pixel> resolve(const Raster& r, int size) {
    std::vector<Pixel> pixels(std::size_t(size) * size, Pixel{0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            float sum = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const std::size_t at =
                        std::size_t(y * kSamples + sy) * r.size + x * kSamples + sx;
                    if (r.depth[at] != kEmpty) {
                        ++covered;
                        sum += r.bright[at];
                    }
                }
            }
            if (covered == 0)
                continue;
            const Vec3 colour = kHull * (sum / covered);
            pixels[std::size_t(y) * size + x] =
                Pixel{colour.x, colour.y, colour.z, float(covered) / (kSamples * kSamples)};
        }
    }
    return pixels;
}

// Lays the ship over its silhouette grown by a pixel or two in the rim colour, as RGBA bytes.
std::vector<unsigned char> withRim(const std::vector<Pixel>& ship, int size) {
    const int radius = std::max(1, size / 64);
    std::vector<unsigned char> rgba(std::size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float rim = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius && x + dx >= 0 && x + dx < size &&
                        y + dy >= 0 && y + dy < size)
                        rim = std::max(rim, ship[std::size_t(y + dy) * size + x + dx].a);
            const Pixel& p = ship[std::size_t(y) * size + x];
            const float alpha = p.a + rim * (1 - p.a);
            if (alpha <= 0)
                continue;
            unsigned char* out = &rgba[(std::size_t(y) * size + x) * 4];
            const float over[3] = {p.r, p.g, p.b};
            for (int k = 0; k < 3; ++k) {
                const float c = (over[k] * p.a + kRim[k] * rim * (1 - p.a)) / alpha;
                out[k] = (unsigned char)std::lround(clamp01(c) * 255);
            }
            out[3] = (unsigned char)std::lround(clamp01(alpha) * 255);
        }
    }
    return rgba;
}

} // namespace

std::vector<unsigned char> renderShipIcon(const Mesh& mesh, int size) {
    Raster r{std::max(size, 0) * kSamples, {}, {}};
    r.depth.assign(std::size_t(r.size) * r.size, kEmpty);
    r.bright.assign(r.depth.size(), 0.0f);

    std::vector<Vec3> view;
    view.reserve(mesh.vertices.size());
    for (const Vec3& p : mesh.vertices)
        view.push_back(toView(p));
    auto drawable = [&](const Triangle& t) {
        for (int corner : t.v)
            if (corner < 0 || std::size_t(corner) >= view.size() || !finite(view[corner]))
                return false;
        return true;
    };

    // The outline of what will be drawn, to fit it into the square.
    float lowX = INFINITY, lowY = INFINITY, highX = -INFINITY, highY = -INFINITY;
    for (const Triangle& t : mesh.triangles) {
        if (!drawable(t))
            continue;
        for (int corner : t.v) {
            lowX = std::min(lowX, view[corner].x), highX = std::max(highX, view[corner].x);
            lowY = std::min(lowY, view[corner].y), highY = std::max(highY, view[corner].y);
        }
    }
    const float extent = std::max(highX - lowX, highY - lowY);
    if (!(extent > 0) || !std::isfinite(extent))
        return withRim(resolve(r, size), size);
    const float scale = r.size * (1 - 2 * kMargin) / extent;
    const float midX = (lowX + highX) / 2, midY = (lowY + highY) / 2;
    auto toSamples = [&](const Vec3& v) {
        return Vec3(r.size / 2.0f + (v.x - midX) * scale, r.size / 2.0f - (v.y - midY) * scale,
                    v.z);
    };

    for (const Triangle& t : mesh.triangles) {
        if (!drawable(t))
            continue;
        const Vec3 &a = view[t.v[0]], &b = view[t.v[1]], &c = view[t.v[2]];
        const Vec3 normal = normalize(cross(b - a, c - a));
        // Lit on both sides: a face seen from behind belongs to a mesh wound the other way.
        const float brightness = kAmbient + kDiffuse * std::fabs(dot(normal, kLight));
        fillTriangle(r, toSamples(a), toSamples(b), toSamples(c), brightness);
    }
    return withRim(resolve(r, size), size);
}

bool writeIconPng(const std::string& path, const std::vector<unsigned char>& rgba, int size) {
    if (size <= 0 || rgba.size() != std::size_t(size) * size * 4) {
        std::fprintf(stderr, "skarvion_datagen: %s: the icon is not %dx%d RGBA\n", path.c_str(),
                     size, size);
        return false;
    }
    errno = 0;
    if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "skarvion_datagen: cannot write %s: %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "write failed");
        return false;
    }
    return true;
}

bool writeShipIcons(const std::string& folder, const Mesh& ship) {
    bool ok = true;
    for (int size : kIconSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = std::filesystem::path(folder) / sizeName / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        if (error) {
            std::fprintf(stderr, "skarvion_datagen: cannot make %s: %s\n", apps.c_str(),
                         error.message().c_str());
            ok = false;
            continue;
        }
        ok = writeIconPng((apps / "skarvion.png").string(), renderShipIcon(ship, size), size) && ok;
    }
    return ok;
}

bool writeWindowIcon(const std::string& path, const Mesh& ship) {
    const std::vector<unsigned char> rgba = renderShipIcon(ship, kWindowIconSize);
    Image image(kWindowIconSize, kWindowIconSize);
    for (int y = 0; y < kWindowIconSize; ++y) {
        for (int x = 0; x < kWindowIconSize; ++x) {
            const unsigned char* p = &rgba[(std::size_t(y) * kWindowIconSize + x) * 4];
            // The icon's rows run top first, the image's bottom-up.
            Pixel& pixel = image.at(x, kWindowIconSize - 1 - y);
            pixel = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    }
    return writeTga(path, image, 32);
}
