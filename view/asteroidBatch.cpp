// SPDX-License-Identifier: MIT
// asteroidBatch.cpp -- placing the rocks' triangles in the world and drawing those in view
#include "view/asteroidBatch.h"

#include "assets/Model3ds.h"
#include "assets/Spacecraft.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <system_error>
#include <thread>
#include <typeinfo>

AsteroidBatch gAsteroidBatch;

namespace {

struct BatchVertex {
    GLfloat position[3]; // world units
    GLfloat normal[3];   // as GL would have it in world space: not unit length, see below
    GLfloat texCoord[2];
};

// The rock's model matrix as GL composes it when the rock draws itself: its placement, then the
// model's turn, scale and centring. Built by GL itself, so it is the very matrix the
// straightforward path multiplies onto the view.
void modelMatrix(const Object3d& rock, const Model3ds& model, GLfloat matrix[16]) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    rock.applyPlacement();
    model.applyModelTransform();
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    glPopMatrix();
}

// The inverse transpose of the matrix's upper 3 x 3, which GL applies to normals. GL_NORMALIZE
// is off in the game, so a scaled model's normals stay scaled by the inverse of its scale and
// light it that much less; the batch keeps exactly that.
void normalMatrix(const GLfloat m[16], double n[9]) {
    // m is by columns: element (row r, column c) is m[c * 4 + r].
    const auto a = [m](int r, int c) { return double(m[c * 4 + r]); };
    const double det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
                       a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                       a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    const double k = det != 0 ? 1 / det : 0;
    // The inverse's transpose is the cofactor matrix over the determinant; n is by rows.
    n[0] = (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * k;
    n[1] = (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * k;
    n[2] = (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * k;
    n[3] = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * k;
    n[4] = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * k;
    n[5] = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * k;
    n[6] = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * k;
    n[7] = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * k;
    n[8] = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * k;
}

// A model's triangles once, in its own units: one vertex for each (vertex, corner) pair that a
// face uses (each corner has its own texture coordinate), so the index buffer lets GL reuse the
// work of a vertex that faces share. Every rock on the model copies it, placed.
struct ModelTemplate {
    std::vector<Vector3> positions, normals;
    std::vector<int> corners;
    std::vector<GLuint> indices;
};

ModelTemplate modelTemplate(const Model3ds& model) {
    ModelTemplate t;
    std::vector<int64_t> made;
    for (const Mesh3ds& mesh : model.scene.meshes) {
        made.assign(mesh.vertices.size() * 3, -1);
        for (const Face3ds& face : mesh.faces)
            for (int corner = 0; corner < 3; ++corner) {
                const size_t index = size_t(face.vertex[corner]);
                int64_t& at = made[index * 3 + size_t(corner)];
                if (at < 0) {
                    at = int64_t(t.positions.size());
                    t.positions.push_back(mesh.vertices[index]);
                    t.normals.push_back(mesh.normals[index]);
                    t.corners.push_back(corner);
                }
                t.indices.push_back(GLuint(at));
            }
    }
    return t;
}

// Writes the rock's copy of its model's triangles, placed in the world, at vertices and indices
// (the rock's vertices numbered from base).
// m is the rock's model matrix (modelMatrix); reads no GL state, so rocks are placed on several
// threads at once.
void placeRock(const GLfloat m[16], const ModelTemplate& t, BatchVertex* vertices, GLuint* indices,
               GLuint base) {
    double n[9];
    normalMatrix(m, n);
    for (size_t i = 0; i < t.positions.size(); ++i) {
        const Vector3 &v = t.positions[i], &normal = t.normals[i];
        BatchVertex& out = vertices[i];
        for (int r = 0; r < 3; ++r) {
            out.position[r] = m[r] * v.x + m[4 + r] * v.y + m[8 + r] * v.z + m[12 + r];
            out.normal[r] =
                GLfloat(n[r * 3] * normal.x + n[r * 3 + 1] * normal.y + n[r * 3 + 2] * normal.z);
        }
        out.texCoord[0] = kModelCornerTexCoords[t.corners[i]][0];
        out.texCoord[1] = kModelCornerTexCoords[t.corners[i]][1];
    }
    for (size_t i = 0; i < t.indices.size(); ++i)
        indices[i] = base + t.indices[i];
}

struct RockMatrix {
    GLfloat m[16];
};

// Runs place(first, end) over [0, count) in contiguous shares, one a worker thread (the calling
// thread takes the last share). Placing the whole field takes milliseconds at set-up; each share
// writes only its own rocks' part of the buffers, so the result is the same as in one pass.
template <typename Place> void inShares(size_t count, const Place& place) {
    constexpr size_t kMostThreads = 8;
    constexpr size_t kLeastPerShare = 32; // rocks: fewer are not worth a thread
    const size_t hardware = std::max<size_t>(1, std::thread::hardware_concurrency());
    const size_t shares =
        std::max<size_t>(1, std::min({kMostThreads, hardware, count / kLeastPerShare}));
    std::vector<std::thread> workers;
    size_t first = 0;
    for (size_t share = 0; share + 1 < shares; ++share) {
        const size_t end = count * (share + 1) / shares;
        try {
            workers.emplace_back(place, first, end);
        } catch (const std::system_error&) {
            place(first, end); // no thread to be had: this share here
        }
        first = end;
    }
    place(first, count);
    for (std::thread& worker : workers)
        worker.join();
}

const Model3ds* batchableModel(const Object3d& rock) {
    const auto* model = dynamic_cast<const Model3ds*>(rock.geometry);
    if (!model || dynamic_cast<const Spacecraft*>(model) || model->texture == -1 ||
        typeid(rock) != typeid(Object3d))
        return nullptr; // crafts, untextured models and objects that draw in their own way
    return model;
}

// The normal the model's display list sets last, in model units: what a rock drawn by itself
// leaves as GL's current normal, which lights whatever comes next without a normal of its own.
Vector3 lastNormal(const Model3ds& model) {
    Vector3 normal;
    for (const Mesh3ds& mesh : model.scene.meshes)
        if (!mesh.faces.empty())
            normal = mesh.normals[size_t(mesh.faces.back().vertex[2])];
    return normal;
}

// A buffer of count T, mapped for writing: the rocks are placed straight into GL's storage,
// with no copy of the whole field made first. Left bound to target; null when GL has no room.
template <typename T> T* newMappedBuffer(GLenum target, size_t count, GLuint& buffer) {
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(count * sizeof(T)), nullptr, GL_STATIC_DRAW);
    if (count == 0)
        return nullptr;
    return static_cast<T*>(glMapBufferRange(target, 0, GLsizeiptr(count * sizeof(T)),
                                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
}

} // namespace

AsteroidBatch::~AsteroidBatch() = default; // at exit the context may be gone: nothing to free

void AsteroidBatch::release() {
    if (vertexBuffer_)
        glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_)
        glDeleteBuffers(1, &indexBuffer_);
    vertexBuffer_ = indexBuffer_ = 0;
    runs_.clear();
    slots_.clear();
    marked_.clear();
    vertexCount_ = 0;
}

void AsteroidBatch::build(const std::vector<Object3d*>& rocks) {
    release();
    struct Entry {
        Object3d* rock;
        const Model3ds* model;
        size_t run;
    };
    std::vector<Entry> batched;
    for (Object3d* rock : rocks)
        if (const Model3ds* model = batchableModel(*rock))
            batched.push_back({rock, model, runFor(*model, rock->colour)});
    std::map<const Model3ds*, ModelTemplate> templates;
    size_t vertexTotal = 0, indexTotal = 0;
    for (const Entry& entry : batched) {
        auto found = templates.find(entry.model);
        if (found == templates.end())
            found = templates.emplace(entry.model, modelTemplate(*entry.model)).first;
        vertexTotal += found->second.positions.size();
        indexTotal += found->second.indices.size();
    }
    BatchVertex* vertices =
        newMappedBuffer<BatchVertex>(GL_ARRAY_BUFFER, vertexTotal, vertexBuffer_);
    GLuint* indices = newMappedBuffer<GLuint>(GL_ELEMENT_ARRAY_BUFFER, indexTotal, indexBuffer_);
    std::vector<RockMatrix> matrices(batched.size());
    std::vector<size_t> firstVertex(batched.size()), firstIndex(batched.size());
    std::vector<const ModelTemplate*> shapes(batched.size());
    size_t vertexCount = 0, indexCount = 0;
    for (size_t i = 0; i < batched.size(); ++i) {
        const Entry& entry = batched[i];
        const ModelTemplate& t = templates[entry.model];
        modelMatrix(*entry.rock, *entry.model, matrices[i].m); // GL's own: on this thread
        shapes[i] = &t;
        firstVertex[i] = vertexCount;
        firstIndex[i] = indexCount;
        Slot slot;
        slot.run = entry.run;
        slot.firstIndex = GLuint(indexCount);
        slot.indexCount = GLsizei(t.indices.size());
        slot.lastNormal = lastNormal(*entry.model);
        vertexCount += t.positions.size();
        indexCount += t.indices.size();
        entry.rock->batchSlot = int(slots_.size());
        slots_.push_back(slot);
    }
    if (vertices && indices)
        inShares(batched.size(), [&](size_t first, size_t end) {
            for (size_t i = first; i < end; ++i)
                placeRock(matrices[i].m, *shapes[i], vertices + firstVertex[i],
                          indices + firstIndex[i], GLuint(firstVertex[i]));
        });
    if (indices)
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    if (vertices)
        glUnmapBuffer(GL_ARRAY_BUFFER);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (vertexTotal > 0 && (!vertices || !indices)) {
        release(); // no storage to be had: every rock draws itself
        for (const Entry& entry : batched)
            entry.rock->batchSlot = -1;
        return;
    }
    marked_.assign(slots_.size(), false);
    vertexCount_ = vertexCount;
}

size_t AsteroidBatch::runFor(const Model3ds& model, const Colour& colour) {
    const GLuint texture = GLuint(model.texture);
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (last.texture == texture && last.colour.r == colour.r && last.colour.g == colour.g &&
            last.colour.b == colour.b) {
            last.closed = last.closed && model.closed;
            return runs_.size() - 1;
        }
    }
    runs_.push_back({texture, colour, model.closed});
    return runs_.size() - 1;
}

void AsteroidBatch::mark(const Object3d& rock) {
    if (rock.batchSlot >= 0 && size_t(rock.batchSlot) < marked_.size() && !rock.culled &&
        rock.visible) {
        marked_[size_t(rock.batchSlot)] = true;
        ++markedCount_;
        lastMarked_ = size_t(rock.batchSlot);
    }
}

void AsteroidBatch::drawMarked() {
    if (markedCount_ == 0)
        return;
    glEnable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), at(offsetof(BatchVertex, position)));
    glNormalPointer(GL_FLOAT, sizeof(BatchVertex), at(offsetof(BatchVertex, normal)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), at(offsetof(BatchVertex, texCoord)));
    for (size_t first = 0; first < slots_.size();) {
        size_t end = first;
        while (end < slots_.size() && slots_[end].run == slots_[first].run)
            ++end;
        drawRun(slots_[first].run, first, end);
        first = end;
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The arrays leave GL's current normal and texture corner as they were; the last rock's own
    // list would have left its last ones, and the crosshair, lit, takes its colour from them.
    const Vector3& n = slots_[lastMarked_].lastNormal;
    glNormal3f(n.x, n.y, n.z);
    glTexCoord2f(kModelCornerTexCoords[2][0], kModelCornerTexCoords[2][1]);
    std::fill(marked_.begin(), marked_.end(), false);
    markedCount_ = 0;
}

// One multi-draw over the run's marked rocks; neighbours in the buffer make one range.
void AsteroidBatch::drawRun(size_t run, size_t firstSlot, size_t endSlot) {
    counts_.clear();
    offsets_.clear();
    for (size_t s = firstSlot; s < endSlot; ++s) {
        if (!marked_[s])
            continue;
        const Slot& slot = slots_[s];
        if (s > firstSlot && marked_[s - 1]) {
            counts_.back() += slot.indexCount;
            continue;
        }
        counts_.push_back(slot.indexCount);
        offsets_.push_back(reinterpret_cast<const void*>(size_t(slot.firstIndex) * sizeof(GLuint)));
    }
    if (counts_.empty())
        return;
    const Run& r = runs_[run];
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glColor3f(r.colour.r, r.colour.g, r.colour.b);
    if (r.closed)
        glEnable(GL_CULL_FACE);
    glMultiDrawElements(GL_TRIANGLES, counts_.data(), GL_UNSIGNED_INT, offsets_.data(),
                        GLsizei(counts_.size()));
    if (r.closed)
        glDisable(GL_CULL_FACE);
}
