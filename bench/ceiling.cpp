// SPDX-License-Identifier: MIT
// ceiling.cpp -- the ceiling's buffers and its frame
#include "bench/ceiling.h"

#include "assets/Model3ds.h"
#include "assets/Spacecraft.h"
#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/projectileList.h"
#include "scene/BoundingSphere.h"
#include "scene/Object3d.h"
#include "shell/globals.h"
#include "view/Camera.h"
#include "view/Frustum.h"
#include "view/GLFont.h"
#include "view/hud.h"
#include "view/skyBox.h"
#include "view/windowOverlay.h"

#include <cmath>
#include <map>

namespace {

constexpr int kHudStripHeight = 70; // pixels, as the HUD draws it

// One interleaved vertex, 32 bytes of floats. usePointers describes this layout to GL with
// offsetof and sizeof, so a field's type or element count cannot change without changing the
// pointer calls too.
struct Vertex {
    GLfloat p[3], n[3], t[2];
};

// The matrix is column by column, as GL stores it: elements 0 to 2, 4 to 6 and 8 to 10 are the
// turned and scaled axes, and 12 to 14 the translation.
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
    // With a scale of 2, m holds 2R, and 2R * 1/4 is R/2, the inverse-transpose result GL itself
    // would use for normals. This holds only while the scale is uniform. A scale of 0 gives zero
    // normals instead of a division by zero.
    const float k = s > 0 ? 1 / (s * s) : 0; // rotation * scale, then / scale^2: rotation / scale
    for (const Mesh3ds& mesh : model.scene.meshes) {
        // The table starts afresh for each mesh because face indices count within their own mesh.
        // The corner is part of the key because the texture coordinates depend on it: a vertex
        // used as corner 0 in two faces is stored once, but used as corner 0 and corner 2 it is
        // stored twice.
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
                    // Unlike the position above, a normal takes no translation from elements 12 to
                    // 14.
                    out.n[r] =
                        (m[size_t(r)] * n.x + m[size_t(4 + r)] * n.y + m[size_t(8 + r)] * n.z) * k;
                }
                out.t[0] = kModelCornerTexCoords[corner][0];
                out.t[1] = kModelCornerTexCoords[corner][1];
                // The index is the array's size before the push, so it counts from the start of
                // the whole array. That lets several models be appended to one pair of arrays and
                // drawn with no base vertex.
                made[{i, corner}] = GLuint(vertices.size());
                indices.push_back(GLuint(vertices.size()));
                vertices.push_back(out);
            }
    }
}

// glBufferData copies the bytes, so the caller's vector may go once this returns. The target is
// unbound again so that a later pointer into ordinary memory is not taken as an offset into this
// buffer. The caller keeps the returned name.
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
    // While a buffer is bound to GL_ARRAY_BUFFER, the pointer calls take byte offsets into it, not
    // addresses. Both buffers stay bound on return, since the indexed draws that follow read the
    // index buffer through its binding.
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, p)));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, n)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, t)));
}

// v turned by degrees about the unit axis, as glRotatef turns it.
Vector3 rotated(const Vector3& v, float degrees, const Vector3& axis) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    // Rodrigues' formula, which needs an axis of length 1. For example, (0, 0, 1) turned by 90
    // degrees about (0, 1, 0) gives the cross product alone, (1, 0, 0).
    return v * c + cross(axis, v) * s + axis * (dot(axis, v) * (1 - c));
}

// The game's billboard (Object2d::drawFacing) on the processor: its square's corners and the
// normal it gives, turned the same two ways toward eye.
struct Billboard {
    Vector3 corner[4];
    Vector3 normal;      // in the square's turned frame, as glNormal gets it
    Vector3 worldNormal; // the same turned into the world
};
Billboard billboard(const Vector3& p, float s, const Vector3& eye) {
    constexpr float kDegreesPerRadian = 57.295826f, kBand = 0.9999f;
    const float dx = eye.x - p.x, dz = eye.z - p.z;
    // h is the direction to the eye flattened onto the x-z plane. With the eye straight above or
    // below p, it comes out as NaN; both band tests below are then false and the square stays
    // unturned.
    const float k = 1 / std::sqrt(dx * dx + dz * dz);
    const Vector3 h(dx * k, 0, dz * k);
    // Within about 0.8 degrees of the z axis the turn is left out, which also keeps acos inside
    // its domain when rounding pushes the cosine past 1. An eye straight along +x has h.z = 0 and
    // gives a turn of 90 degrees about +y, from +z to +x.
    const bool yaw = -kBand < h.z && h.z < kBand;
    const float yawDegrees = yaw ? std::acos(h.z) * kDegreesPerRadian : 0;
    const Vector3 yawAxis(0, h.x < 0 ? -1.0f : 1.0f, 0);
    Vector3 v = eye - p;
    const float len = length(v);
    if (len != 0)
        v = v * (1 / len);
    const float tiltCosine = dot(v, h);
    const bool tilt = -kBand < tiltCosine && tiltCosine < kBand;
    const float tiltDegrees = tilt ? std::acos(tiltCosine) * kDegreesPerRadian : 0;
    // An eye above p tilts the square's +z side up, which is a turn about -x; an eye below turns
    // it about +x.
    const Vector3 tiltAxis(v.y < 0 ? 1.0f : -1.0f, 0, 0);
    const auto turn = [&](Vector3 u) {
        // Tilt must come before yaw, because tiltAxis is the x axis of the square before any yaw.
        // It is the order GL gives a vertex when the yaw is issued first and the tilt second.
        if (tilt)
            u = rotated(u, tiltDegrees, tiltAxis);
        if (yaw)
            u = rotated(u, yawDegrees, yawAxis);
        return u;
    };
    Billboard b;
    const float corners[4][2] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
    for (int i = 0; i < 4; ++i)
        b.corner[i] = p + turn(Vector3(corners[i][0], corners[i][1], 0));
    b.normal = v;
    b.worldNormal = turn(v);
    return b;
}

bool isRock(const Object3d& object) {
    // A null geometry fails the cast and is no rock. Spacecraft are left out, and so are models
    // whose texture is -1, which lets buildField convert the texture to a GLuint name.
    const auto* model = dynamic_cast<const Model3ds*>(object.geometry);
    return model && !dynamic_cast<const Spacecraft*>(model) && model->texture != -1;
}

} // namespace

// Copies what a frame needs by value, so that draw can repeat the same picture after the world has
// moved on. The camera is applied to a pushed identity matrix and popped again, leaving the
// caller's modelview as it was. Without a camera the view is the identity.
CeilingFrame CeilingFrame::capture() {
    CeilingFrame frame;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (gCamera) {
        gCamera->apply();
        frame.eye = gCamera->eye;
    }
    glGetFloatv(GL_MODELVIEW_MATRIX, frame.view.data());
    glPopMatrix();
    for (const Projectile* shot : gProjectiles)
        frame.shots.push_back({shot->position, shot->halfSize, shot->texture});
    if (gLocalPlayer) {
        frame.crosshair = true;
        frame.aim = gLocalPlayer->position + gLocalPlayer->forward * kAimDistance;
        frame.hud = currentHudReadings();
    }
    return frame;
}

// Needs a current GL context and the objects, local craft and fonts already in their globals; a
// missing craft or font only leaves its part out. Run it once for each Ceiling, since buildField
// appends to groups_.
void Ceiling::build() {
    buildField();
    buildCockpit();
    if (gHudFont && gHudBigFont)
        glyphs_.build({gHudFont, gHudBigFont}); // font 0 and 1, as HudText::big picks
}

void Ceiling::buildField() {
    // Grouping by texture lets drawField bind each texture once and draw its visible rocks in one
    // call.
    std::map<GLuint, std::vector<const Object3d*>> byTexture;
    for (const Object3d* object : gObjectList)
        if (isRock(*object)) {
            byTexture[GLuint(static_cast<const Model3ds*>(object->geometry)->texture)].push_back(
                object);
            // One tint serves the whole field, and the last rock in gObjectList sets it.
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
            // Starting from the identity, the stack yields model to world with no view in it. The
            // placement is baked into the vertices here, so a rock that moves after the build is
            // still drawn at its old place.
            glLoadIdentity();
            rock->applyPlacement();
            model.applyModelTransform();
            const ViewMatrix m = currentModelView();
            glPopMatrix();
            const GLint first = GLint(indices.size());
            appendModel(model, m, vertices, indices);
            // A rock whose volume is not a sphere gets a huge radius, so that the culling in
            // drawField does not drop it.
            const auto* sphere = dynamic_cast<const BoundingSphere*>(rock->volume);
            group.rocks.push_back({rock->position, sphere ? sphere->radius : 1e9f, first,
                                   GLsizei(GLint(indices.size()) - first)});
        }
        groups_.push_back(std::move(group));
    }
    // All groups share one pair of buffers, so the upload waits until the last rock has been
    // appended.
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
    // The second identity keeps the cockpit's placement out of m. drawCockpit loads that placement
    // as its whole modelview, so having it in the vertices too would apply it twice.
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
    // The caller must have loaded the frame's view as the modelview before this, as draw does; the
    // rocks are tested in world coordinates.
    frustum.extract(); // from the view now loaded and the game's projection
    usePointers(fieldVertices_, fieldIndices_);
    glColor3f(tint_[0], tint_[1], tint_[2]);
    BoundingSphere probe(0);
    Vector3 centre;
    // The probe reads its centre through this pointer, so assigning to centre in the loop moves
    // the one sphere from rock to rock.
    probe.centre = &centre;
    for (TextureGroup& group : groups_) {
        // clear keeps the vectors' capacity, so once they have grown, later frames need no
        // allocation here.
        group.counts.clear();
        group.offsets.clear();
        for (const Rock& rock : group.rocks) {
            centre = rock.centre;
            probe.radius = rock.radius;
            if (!frustum.isVisible(probe))
                continue;
            group.counts.push_back(rock.indexCount);
            // With the index buffer bound, the offset is in bytes: a rock whose first index is 300
            // starts at 300 * 4 = 1200.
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
    // Replaces the view instead of multiplying it, so the cockpit stays fixed before the eye
    // however the camera turns. The pop below brings the view back for the sky and the shots.
    glLoadMatrixf(cockpitMatrix_.data());
    glColor3f(cockpitTint_[0], cockpitTint_[1], cockpitTint_[2]);
    glBindTexture(GL_TEXTURE_2D, cockpitTexture_);
    if (!cockpitTextured_)
        glDisable(GL_TEXTURE_2D);
    glDrawElements(GL_TRIANGLES, cockpitIndexCount_, GL_UNSIGNED_INT, nullptr);
    // Enabled whether or not it was disabled above, because the passes that follow count on
    // texturing being on.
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
    // The image's t = 1 edge lies at y = 0 and its t = 0 edge at y = kHudStripHeight. With
    // lighting off, the white colour leaves the image's own colours unchanged.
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

// Turns the shots into world-space quads on the processor, so that all share the frame's view and
// one vertex array. The last shot's normal is returned for drawCrosshair, because GL leaves the
// current normal undefined after a draw that had the normal array enabled.
Vector3 Ceiling::drawShots(const CeilingFrame& frame) {
    Vector3 normal(0, 0, 1); // GL's own until a shot gives one
    if (frame.shots.empty() || !gCamera)
        return normal;
    shotCorners_.clear();
    const GLfloat texCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const CeilingFrame::Shot& shot : frame.shots) {
        const Billboard b = billboard(shot.position, shot.halfSize, frame.eye);
        normal = b.normal;
        for (int i = 0; i < 4; ++i) {
            const Vector3& c = b.corner[i];
            const Vector3& n = b.worldNormal;
            shotCorners_.push_back(
                {c.x, c.y, c.z, n.x, n.y, n.z, texCoords[i][0], texCoords[i][1]});
        }
    }
    glEnable(GL_BLEND); // the shots' images have alpha, and the game blends them
    // Shots are still tested against the depth buffer but do not write to it; otherwise the
    // transparent parts of one square would hide a shot behind it that is drawn later.
    glDepthMask(GL_FALSE);
    glColor4f(1, 1, 1, 1);
    constexpr GLsizei kStride = sizeof(shotCorners_[0]);
    // These are addresses in ordinary memory, so no array buffer may be bound here; draw unbinds
    // it beforehand. shotCorners_ must not grow until the draws are done.
    glVertexPointer(3, GL_FLOAT, kStride, &shotCorners_[0][0]);
    glNormalPointer(GL_FLOAT, kStride, &shotCorners_[0][3]);
    glTexCoordPointer(2, GL_FLOAT, kStride, &shotCorners_[0][6]);
    size_t first = 0; // one draw a run of shots of one texture, in the game's order
    // The loop runs one step past the last shot to flush the final run, and the first test keeps
    // that step from reading beyond the end. For textures A, A, B it draws 8 vertices from 0 at i
    // = 2, then 4 vertices from 8 at i = 3. Equal textures further apart are not merged, since
    // blending depends on the order.
    for (size_t i = 1; i <= frame.shots.size(); ++i)
        if (i == frame.shots.size() || frame.shots[i].texture != frame.shots[first].texture) {
            glBindTexture(GL_TEXTURE_2D, frame.shots[first].texture);
            glDrawArrays(GL_QUADS, GLint(first * 4), GLsizei((i - first) * 4));
            first = i;
        }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return normal;
}

void Ceiling::drawCrosshair(const CeilingFrame& frame, const Vector3& normal) {
    if (!frame.crosshair)
        return;
    const Vector3& c = frame.aim;
    const float a = kCrosshairArm;
    const GLfloat lines[6][3] = {{c.x + a, c.y, c.z}, {c.x - a, c.y, c.z}, {c.x, c.y + a, c.z},
                                 {c.x, c.y - a, c.z}, {c.x, c.y, c.z + a}, {c.x, c.y, c.z - a}};
    // Without the depth test the lines show over whatever stands nearer than the aim point.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 0, 1);
    glNormal3f(normal.x, normal.y, normal.z); // lit as the game's lines are, by the last normal
    glVertexPointer(3, GL_FLOAT, 0, lines);
    // Three lines along the world's axes, crossing at the aim point. GL reads the local array
    // before this call returns, so it need not outlive the function.
    glDrawArrays(GL_LINES, 0, 6);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}

void Ceiling::drawHudTexts(const HudReadings& readings) {
    if (!glyphs_.texture())
        return;
    const HudTexts texts = hudTexts(readings);
    // Texts in both fonts go into one array and one draw, which works because glyphs_ keeps both
    // fonts in a single texture.
    textQuads_.clear();
    for (int i = 0; i < texts.count; ++i) {
        const HudText& t = texts.item[i];
        const GLfloat colour[3] = {t.colour.r, t.colour.g, t.colour.b};
        glyphs_.appendText(t.big ? 1 : 0, t.text, t.x, t.y, colour, textQuads_);
    }
    // Besides saving an empty pass, this guards the textQuads_[0] addresses taken below.
    if (textQuads_.empty())
        return;
    glDisable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST); // a glyph's texel is ink or not, as a bitmap's bit
    glAlphaFunc(GL_GREATER, 0.5f);
    beginWindowOverlay();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, glyphs_.texture());
    // draw has switched the client arrays off by now, so this pass enables the three it needs and
    // disables them again.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    constexpr GLsizei kStride = sizeof(GlyphVertex);
    glVertexPointer(2, GL_FLOAT, kStride, &textQuads_[0].x);
    glTexCoordPointer(2, GL_FLOAT, kStride, &textQuads_[0].s);
    glColorPointer(3, GL_FLOAT, kStride, &textQuads_[0].r);
    glDrawArrays(GL_QUADS, 0, GLsizei(textQuads_.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    endWindowOverlay();
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_LIGHTING);
}

// Opaque rocks and cockpit come first, then the sky at the far depth, which fills only the pixels
// they left open. The blended shots need the sky already behind them, and the crosshair and HUD go
// on top. Needs build to have run and the game's projection to be loaded.
void Ceiling::draw(const CeilingFrame& frame) {
    const ViewMatrix& view = frame.view;
    const Vector3& eye = frame.eye;
    glDisable(GL_BLEND);
    // The frame's GL-state contract (shell/frameState.h): blending off between the passes, the
    // second light off while it is black, culling per closed model, the sky at the far depth.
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
    // A billboard that billboard() leaves unturned can show its back to the eye, so culling must
    // be off before the shots.
    glDisable(GL_CULL_FACE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // From here on vertices come from ordinary memory, and a buffer left bound would turn their
    // addresses into offsets.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    drawSkyBoxBehindAt(eye);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const Vector3 lastNormal = drawShots(frame);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Must precede drawCrosshair: an enabled normal array would override its glNormal3f and be
    // read from the shots' vertices.
    glDisableClientState(GL_NORMAL_ARRAY);
    drawCrosshair(frame, lastNormal);
    glDisableClientState(GL_VERTEX_ARRAY);
    drawHudStrip();
    drawHudTexts(frame.hud);
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Hands GL back with the second light and blending on, both of which were switched off at the
    // top.
    glEnable(GL_LIGHT1);
    glEnable(GL_BLEND);
}
