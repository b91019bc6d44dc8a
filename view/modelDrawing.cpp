// SPDX-License-Identifier: MIT
// modelDrawing.cpp -- a .3ds model in GL: its triangles recorded once, the list replayed
#include "view/GlPainter.h"

#include "assets/Model3ds.h"
#include "platform/gl.h"
#include "view/drawMode.h"

namespace {
// The mesh's triangles, each corner with its texture corner when the model has a texture.
void renderMesh(const Mesh3ds& mesh, bool textured) {
    glBegin(GL_TRIANGLES);
    for (const Face3ds& face : mesh.faces) { // the reader keeps only faces of existing vertices
        for (int corner = 0; corner < 3; ++corner) {
            const int index = face.vertex[corner];
            if (textured)
                glTexCoord2f(kModelCornerTexCoords[corner][0], kModelCornerTexCoords[corner][1]);
            const Vector3& n = mesh.normals[index];
            const Vector3& v = mesh.vertices[index];
            glNormal3f(n.x, n.y, n.z);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
}
} // namespace

void Model3ds::applyModelTransform() const {
    glRotatef(yaw, 0, 1, 0);
    const float s = scale();
    glScalef(s, s, s);
    glTranslatef(-centroid.x, -centroid.y, -centroid.z);
}

void GlPainter::renderModel(Model3ds& model) {
    model.applyModelTransform();
    for (const Mesh3ds& mesh : model.scene.meshes)
        renderMesh(mesh, model.texture != -1);
}

void GlPainter::drawModel(Model3ds& model) {
    if (model.texture != -1) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(model.texture));
    }
    // Culling needs the default winding (counter-clockwise in front), which every transform of
    // the game keeps: rotations and positive scales only.
    const bool cull = model.closed && fastDrawing();
    if (cull)
        glEnable(GL_CULL_FACE);
    glCallList(model.displayList);
    if (cull)
        glDisable(GL_CULL_FACE);
}
