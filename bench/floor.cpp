// SPDX-License-Identifier: MIT
// floor.cpp -- the frame floor: a bare GLUT program that draws only what a frame of flight must
// draw (the sky, the visible asteroids' and the cockpit's display lists, the HUD strip) from the
// views a logged game run saw, and logs its own frame times the same way.
//
// Usage, in the game's working folder: skarvion-floor GAME_LOG FLOOR_LOG
// GAME_LOG is a frame log the game wrote (SKARVION_FRAME_LOG); its flight frames are replayed
// once, in order, then the program ends. FLOOR_LOG must not exist yet.
#include "assets/Model3ds.h"
#include "assets/craftCatalogue.h"
#include "assets/Spacecraft.h"
#include "assets/textureCache.h"
#include "platform/gl.h"
#include "scene/BoundingVolume.h"
#include "scene/Object3d.h"
#include "shell/asteroidField.h"
#include "shell/glSetup.h"
#include "shell/globals.h"
#include "view/Frustum.h"
#include "view/hud.h"
#include "view/skyBox.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr int kHudStripHeight = 70; // pixels, as the HUD draws it
const char* const kAsteroidImages[] = {"Images/ast01.tga", "Images/ast02.tga", "Images/ast03.tga"};
constexpr Colour kAsteroidTint{0.36f, 0.34f, 0.28f};

using View = std::array<GLfloat, 16>;

struct Rock {
    Model3ds* model;
    Vector3 position;
    Quaternion orientation;
    std::unique_ptr<BoundingVolume> volume;
};

std::vector<View> views;       // the game's flight frames, in order
std::vector<float> sizes;      // the asteroid groups' sizes, from the game's log
std::vector<Rock> rocks;       // the 441 asteroids, as the game placed them
Spacecraft* cockpit = nullptr; // ship 0: the scripted run flies it
GLuint hudTexture = 0;
std::FILE* out = nullptr;
size_t frame = 0;
std::chrono::steady_clock::time_point previousFrame;

bool readGameLog(const char* path) {
    std::FILE* in = std::fopen(path, "r");
    if (!in)
        return false;
    char line[1024];
    while (std::fgets(line, sizeof line, in)) {
        if (std::strncmp(line, "# asteroid sizes", 16) == 0) {
            std::istringstream fields(line + 16);
            for (float size; fields >> size;)
                sizes.push_back(size);
            continue;
        }
        if (line[0] == '#')
            continue;
        std::istringstream fields(line);
        float frameSeconds, interval;
        int inMenu = 1;
        View view;
        fields >> frameSeconds >> interval >> inMenu;
        for (GLfloat& value : view)
            fields >> value;
        if (fields && inMenu == 0)
            views.push_back(view);
    }
    std::fclose(in);
    return !views.empty() && !sizes.empty();
}

// The same field the game built: the file's placements, one model per group of 63 with the
// logged size (the three images have one size, so which group wears which does not matter).
void buildField() {
    const std::vector<AsteroidPlacement> field = loadAsteroidField("Data/asteroids.dat");
    for (int group = 0; group < kAsteroidGroups; ++group) {
        const float size = sizes[size_t(group) % sizes.size()];
        auto* model = new Model3ds("Models/Asteroid_1.3ds", 0, size,
                                   int(getTexture(kAsteroidImages[group % 3])));
        for (int n = 0; n < kAsteroidsPerGroup; ++n) {
            const AsteroidPlacement& p = field[size_t(group * kAsteroidsPerGroup + n)];
            rocks.push_back({model, p.position, p.orientation, nullptr});
        }
    }
    for (Rock& rock : rocks) {
        rock.volume.reset(rock.model->createVolume());
        rock.volume->centre = &rock.position;
    }
}

Vector3 eyeOf(const View& m) { // the inverse of the view's rotation applied to minus its move
    return Vector3(-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]),
                   -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                   -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]));
}

void drawRock(const Rock& rock) {
    float angle = 0;
    const Vector3 axis = rock.orientation.toAxisAngle(angle);
    glPushMatrix();
    glTranslatef(rock.position.x, rock.position.y, rock.position.z);
    glRotatef(angle * kDegreesPerRadian, axis.x, axis.y, axis.z);
    glColor3f(kAsteroidTint.r, kAsteroidTint.g, kAsteroidTint.b);
    rock.model->draw();
    glPopMatrix();
}

void drawCockpit() {
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, -0.4f, -0.8f);
    glRotatef(90, 0, 1, 0);
    glColor3f(gTeamColours[0].r, gTeamColours[0].g, gTeamColours[0].b);
    cockpit->draw();
    glPopMatrix();
}

void drawHudStrip() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, gScreenWidth, 0, gScreenHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, hudTexture);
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
    glBindTexture(GL_TEXTURE_2D, 0);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

// Times the frame at the point where the game logs its own: after the view is set.
void logThisFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double interval =
        frame == 0 ? 0.0 : std::chrono::duration<double>(now - previousFrame).count();
    previousFrame = now;
    std::fprintf(out, "0 %.6f 0\n", interval);
}

void display() {
    if (frame >= views.size()) {
        std::fclose(out);
        std::exit(0);
    }
    const View& view = views[frame];
    glClearDepth(1.0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(view.data());
    Frustum frustum;
    frustum.extract();
    logThisFrame();
    drawSkyBoxAt(eyeOf(view));
    for (const Rock& rock : rocks)
        if (frustum.isVisible(*rock.volume))
            drawRock(rock);
    drawCockpit();
    glBindTexture(GL_TEXTURE_2D, 0);
    drawHudStrip();
    glPopMatrix();
    glutSwapBuffers();
    ++frame;
}

void idle() {
    glutPostRedisplay();
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_LOG FLOOR_LOG (in the game's working folder)\n",
                     argv[0]);
        return 2;
    }
    if (!readGameLog(argv[1])) {
        std::fprintf(stderr, "%s: no flight frames or no asteroid sizes in %s\n", argv[0], argv[1]);
        return 1;
    }
    out = std::fopen(argv[2], "wx");
    if (!out) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[2]);
        return 1;
    }
    openGameWindow("Skarvion floor"); // the game's window, projection and GL state

    loadCraftCatalogue(kCraftCataloguePath);
    if (gCraftCount < 1) {
        std::fprintf(stderr, "%s: no ship in %s\n", argv[0], kCraftCataloguePath);
        return 1;
    }
    cockpit = gCraftModels[0];
    buildField();
    buildSkyBox();
    hudTexture = getTexture(kHudImage);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::fprintf(out, "# renderer %s\n# window %d %d\n",
                 renderer ? reinterpret_cast<const char*>(renderer) : "unknown", gScreenWidth,
                 gScreenHeight);

    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
