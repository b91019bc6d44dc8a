// SPDX-License-Identifier: MIT
// ceiling.cpp -- the ceiling's buffers and its frame
#include "bench/ceiling.h"

#include "assets/Model3ds.h"
#include "assets/Spacecraft.h"
#include "flight/LocalPlayer.h"
#include "scene/BoundingSphere.h"
#include "scene/Object3d.h"
#include "shell/globals.h"
#include "view/Frustum.h"
#include "view/hud.h"
#include "view/skyBox.h"
#include "view/windowOverlay.h"

#include <map>

namespace {

constexpr int kHudStripHeight = 70; // pixels, as the HUD draws it

struct Vertex {
    GLfloat p[3], n[3], t[2];
};

ViewMatrix currentModelView() {
    ViewMatrix m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// The model's triangles through matrix m (normals through its rotation and inverse scale, as
// GL without GL_NORMALIZE lights them), one vertex per (vertex, corner) pair.
void appendModel(const Model3ds& model, const ViewMatrix& m, std::vector<Vertex>& vertices,
                 std::vector<GLuint>& indices) {
    const float s = model.scale();
    const float k = s > 0 ? 1 / (s * s) : 0; // rotation * scale, then / scale^2: rotation / scale
    for (const Mesh3ds& mesh : model.scene.meshes) {
        std::map<std::pair<int32_t, int>, GLuint> made;
        for (const Face3ds& face : mesh.faces)
            for (int corner = 0; corner < 3; ++corner) {
                const int32_t i = face.vertex[corner];
                const auto found = made.find({i, corner});
                if (found != made.end()) {
                    indices.push_back(found->second);
                    continue;
                }
                const Vector3& v = mesh.vertices[size_t(i)];
                const Vector3& n = mesh.normals[size_t(i)];
                Vertex out{};
                for (int r = 0; r < 3; ++r) {
                    out.p[r] = m[size_t(r)] * v.x + m[size_t(4 + r)] * v.y +
                               m[size_t(8 + r)] * v.z + m[size_t(12 + r)];
                    out.n[r] =
                        (m[size_t(r)] * n.x + m[size_t(4 + r)] * n.y + m[size_t(8 + r)] * n.z) * k;
                }
                out.t[0] = kModelCornerTexCoords[corner][0];
                out.t[1] = kModelCornerTexCoords[corner][1];
                made[{i, corner}] = GLuint(vertices.size());
                indices.push_back(GLuint(vertices.size()));
                vertices.push_back(out);
            }
    }
}

GLuint upload(GLenum target, const void* data, size_t bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

void usePointers(GLuint vertices, GLuint indices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, p)));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, n)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, t)));
}

bool isRock(const Object3d& object) {
    const auto* model = dynamic_cast<const Model3ds*>(object.geometry);
    return model && !dynamic_cast<const Spacecraft*>(model) && model->texture != -1;
}

} // namespace

void Ceiling::build() {
    buildField();
    buildCockpit();
}

void Ceiling::buildField() {
    std::map<GLuint, std::vector<const Object3d*>> byTexture;
    for (const Object3d* object : gObjectList)
        if (isRock(*object)) {
            byTexture[GLuint(static_cast<const Model3ds*>(object->geometry)->texture)].push_back(
                object);
            tint_[0] = object->colour.r, tint_[1] = object->colour.g, tint_[2] = object->colour.b;
        }
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    glMatrixMode(GL_MODELVIEW);
    for (const auto& [texture, rocks] : byTexture) {
        TextureGroup group{texture, {}, {}, {}};
        for (const Object3d* rock : rocks) {
            const auto& model = *static_cast<const Model3ds*>(rock->geometry);
            glPushMatrix();
            glLoadIdentity();
            rock->applyPlacement();
            model.applyModelTransform();
            const ViewMatrix m = currentModelView();
            glPopMatrix();
            const GLint first = GLint(indices.size());
            appendModel(model, m, vertices, indices);
            const auto* sphere = dynamic_cast<const BoundingSphere*>(rock->volume);
            group.rocks.push_back({rock->position, sphere ? sphere->radius : 1e9f, first,
                                   GLsizei(GLint(indices.size()) - first)});
        }
        groups_.push_back(std::move(group));
    }
    fieldVertices_ = upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(Vertex));
    fieldIndices_ =
        upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(GLuint));
}

void Ceiling::buildCockpit() {
    if (!gLocalPlayer)
        return;
    const auto* model = dynamic_cast<const Model3ds*>(gLocalPlayer->geometry);
    if (!model)
        return;
    // The cockpit's place in eye space, as the local craft draws it.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, -0.4f, -0.8f);
    glRotatef(90, 0, 1, 0);
    cockpitMatrix_ = currentModelView();
    glLoadIdentity();
    model->applyModelTransform();
    const ViewMatrix m = currentModelView();
    glPopMatrix();
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    appendModel(*model, m, vertices, indices);
    cockpitIndexCount_ = GLsizei(indices.size());
    cockpitTextured_ = model->texture != -1;
    cockpitTexture_ = cockpitTextured_ ? GLuint(model->texture) : 0;
    const Colour& c = gLocalPlayer->colour;
    cockpitTint_[0] = c.r, cockpitTint_[1] = c.g, cockpitTint_[2] = c.b;
    cockpitVertices_ = upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(Vertex));
    cockpitIndices_ =
        upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(GLuint));
}

void Ceiling::drawField() {
    Frustum frustum;
    frustum.extract(); // from the view now loaded and the game's projection
    usePointers(fieldVertices_, fieldIndices_);
    glColor3f(tint_[0], tint_[1], tint_[2]);
    BoundingSphere probe(0);
    Vector3 centre;
    probe.centre = &centre;
    for (TextureGroup& group : groups_) {
        group.counts.clear();
        group.offsets.clear();
        for (const Rock& rock : group.rocks) {
            centre = rock.centre;
            probe.radius = rock.radius;
            if (!frustum.isVisible(probe))
                continue;
            group.counts.push_back(rock.indexCount);
            group.offsets.push_back(
                reinterpret_cast<const void*>(size_t(rock.firstIndex) * sizeof(GLuint)));
        }
        if (group.counts.empty())
            continue;
        glBindTexture(GL_TEXTURE_2D, group.texture);
        glMultiDrawElements(GL_TRIANGLES, group.counts.data(), GL_UNSIGNED_INT,
                            group.offsets.data(), GLsizei(group.counts.size()));
    }
}

void Ceiling::drawCockpit() {
    if (cockpitIndexCount_ == 0)
        return;
    usePointers(cockpitVertices_, cockpitIndices_);
    glPushMatrix();
    glLoadMatrixf(cockpitMatrix_.data());
    glColor3f(cockpitTint_[0], cockpitTint_[1], cockpitTint_[2]);
    glBindTexture(GL_TEXTURE_2D, cockpitTexture_);
    if (!cockpitTextured_)
        glDisable(GL_TEXTURE_2D);
    glDrawElements(GL_TRIANGLES, cockpitIndexCount_, GL_UNSIGNED_INT, nullptr);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
}

void Ceiling::drawHudStrip() {
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND); // the strip's image has alpha, and the game blends it
    beginWindowOverlay();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, gHudTexture);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2i(0, 0);
    glTexCoord2f(1, 1);
    glVertex2i(gScreenWidth, 0);
    glTexCoord2f(1, 0);
    glVertex2i(gScreenWidth, kHudStripHeight);
    glTexCoord2f(0, 0);
    glVertex2i(0, kHudStripHeight);
    glEnd();
    endWindowOverlay();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

void Ceiling::draw(const ViewMatrix& view, const Vector3& eye) {
    glDisable(GL_BLEND);
    glDisable(GL_LIGHT1); // black at GL's defaults: adds nothing
    glEnable(GL_TEXTURE_2D);
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(view.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_CULL_FACE);
    drawField();
    drawCockpit();
    glDisable(GL_CULL_FACE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    drawSkyBoxBehindAt(eye);
    drawHudStrip();
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_LIGHT1);
    glEnable(GL_BLEND);
}
