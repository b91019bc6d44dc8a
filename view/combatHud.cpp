// SPDX-License-Identifier: MIT
// combatHud.cpp -- the fight's marks: laid out from the world by plain arithmetic, then drawn
#include "view/combatHud.h"

#include "flight/LocalPlayer.h"
#include "flight/Projectile.h"
#include "flight/Rival.h"
#include "flight/Weapon.h"
#include "platform/clock.h"
#include "platform/gl.h"
#include "events/gameEvents.h"
#include "scene/worldGlobals.h"
#include "view/viewGlobals.h"
#include "match/rivals.h"
#include "online/onlineGame.h"
#include "view/GLFont.h"
#include "view/hud.h"

#include <algorithm>
#include <cmath>

namespace {

// Collects the fight into plain numbers, turns them into window positions and only then draws.
// drawCombatHud fills a CombatScene from the player's craft, the other live crafts, the current GL
// matrices and the ages of recent events; layoutCombat computes a CombatLayout from it without
// touching GL, and drawCombatLayout draws that under a pixel projection. The matrices must
// therefore be read while the camera's are still loaded. The feedback object is the only state
// kept between frames: game events write it through the listener, and drawCombatHud reads it.
constexpr float kPi = 3.14159265f;
constexpr float kLineWidth = 2;       // pixels: legible at 1920x1080 as at 1280x1024
constexpr float kShieldRadius = 0.6f; // world units: what a bracket frames at the least
constexpr float kLeastBracket = 14;   // pixels, half size
constexpr float kHurtArcSpan = 0.45f; // radians each side of the arc's middle

// Multiplies the column-by-column matrix m by (x, y, z, w).
void transform(const float* m, const float in[4], float out[4]) {
    // Column c, row r sits at m[4 * c + r]. The arrays in and out must be different ones, because
    // out[0] is written before the later rows read in[0].
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

bool inView(const CombatScene& s, float x, float y) {
    return x >= 0 && x <= float(s.width) && y >= float(kCombatHudBottom) && y <= float(s.height);
}

// The point where the ray from the window's middle at angle meets the inset frame.
void onFrame(const CombatScene& s, float angle, float& x, float& y) {
    // The middle is that of the area above the HUD strip, not of the window: at 1280x1024, cy is
    // (1024 + 70) / 2 = 547, and the frame reaches hx = 612 and hy = 449 pixels from it.
    const float cx = float(s.width) / 2, cy = (float(s.height) + kCombatHudBottom) / 2;
    const float hx = cx - kEdgeInset, hy = (float(s.height) - kCombatHudBottom) / 2 - kEdgeInset;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The ray leaves the frame at whichever side it meets first, hence the smaller factor. A ray
    // parallel to a pair of sides never meets them, so 1e9 takes them out of the choice and avoids
    // dividing by zero. At 1280x1024, angle 0 gives k = 612 and the point (1252, 547).
    const float k = std::min(std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e9f,
                             std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e9f);
    x = cx + dx * k;
    y = cy + dy * k;
}

// The way toward a world point in window axes, also for one behind the eye: across the craft's
// right and up.
float windowAngle(const CombatScene& s, const Vector3& point) {
    // Only the sideways and upward parts count; the forward part drops out, so a point 10 units
    // ahead and one 10 units behind with the same offset give the same angle. No perspective
    // division is involved that could flip it.
    const Vector3 d = point - s.craftPosition;
    const float right = dot(d, s.craftRight), up = dot(d, s.craftUp);
    if (std::fabs(right) < 1e-6f && std::fabs(up) < 1e-6f)
        return -kPi / 2; // straight behind: down
    return std::atan2(up, right);
}

// Approaches the meeting point of shot and rival in two rounds, each taking the flight time to the
// previous guess. For a rival 60 units ahead, receding at 10 with shots at 40: 60 / 40 = 1.5 s
// gives 75, then 75 / 40 = 1.875 s gives 78.75, close to the exact 80. The shot speed must be
// above 0, which layoutCombat checks.
Vector3 leadPoint(const CombatScene& s, const CombatCraft& c) {
    Vector3 aim = c.position;
    for (int round = 0; round < 2; ++round)
        aim = c.position + c.velocity * (length(aim - s.craftPosition) / s.shotSpeed);
    return aim;
}

// Half a bracket: the shield's size at this distance, never smaller than kLeastBracket.
float bracketHalf(const CombatScene& s, float distance) {
    // With projection[5] = 2 and a height of 1000, focal is 1000: the radius 0.6 spans 30 pixels
    // at distance 20, but only 10 at distance 60, where the minimum of 14 takes over. The floor of
    // 0.1 on the distance keeps the division finite when two crafts coincide.
    const float focal = s.projection[5] * float(s.height) / 2; // pixels per unit at distance 1
    return std::max(kLeastBracket, kShieldRadius * focal / std::max(distance, 0.1f));
}

} // namespace

bool projectToWindow(const CombatScene& s, const Vector3& p, float& x, float& y) {
    const float world[4] = {p.x, p.y, p.z, 1};
    float eye[4], clip[4];
    transform(s.modelview, world, eye);
    transform(s.projection, eye, clip);
    // In a perspective projection w is the depth ahead of the eye. Dividing by a negative w would
    // mirror a point behind the eye into the window, and one near 0 would blow up. On false, x and
    // y are left as they were.
    if (clip[3] <= 1e-6f)
        return false;
    // Maps -1..1 to 0..width, so 0 lands in the middle. A point ahead but beside the window still
    // returns true with coordinates outside it, which is why layoutCombat also asks inView.
    x = (clip[0] / clip[3] + 1) * 0.5f * float(s.width);
    y = (clip[1] / clip[3] + 1) * 0.5f * float(s.height);
    return true;
}

CombatLayout layoutCombat(const CombatScene& s) {
    CombatLayout layout;
    layout.crossInView = projectToWindow(s, s.craftPosition + s.craftForward * kAimDistance,
                                         layout.crossX, layout.crossY);
    // Indices rather than pointers, because a later push_back may move the elements.
    int nearestEdge = -1, nearestToCross = -1;
    float bestCross = 1e9f;
    for (size_t n = 0; n < s.rivals.size(); ++n) {
        const CombatCraft& c = s.rivals[n];
        const float distance = length(c.position - s.craftPosition);
        float x = 0, y = 0;
        // Each rival ends in one of three ways: a bracket when in view and within range, nothing
        // when in view but farther, or an edge marker when out of view at whatever distance.
        // Behind the HUD strip counts as out of view.
        if (projectToWindow(s, c.position, x, y) && inView(s, x, y)) {
            if (distance > kBracketRange)
                continue; // in view but far: the picture shows it
            Bracket b;
            b.x = x, b.y = y, b.team = c.team, b.distance = distance, b.rival = int(n);
            b.half = bracketHalf(s, distance);
            const float fromCross = std::hypot(x - layout.crossX, y - layout.crossY);
            if (fromCross < bestCross) {
                bestCross = fromCross;
                // The size before push_back is the index this bracket is about to get; the edge
                // markers below use the same trick.
                nearestToCross = int(layout.brackets.size());
            }
            layout.brackets.push_back(b);
            continue;
        }
        EdgeMarker m;
        m.angle = windowAngle(s, c.position);
        onFrame(s, m.angle, m.x, m.y);
        m.team = c.team, m.distance = distance;
        if (nearestEdge < 0 || distance < layout.edges[size_t(nearestEdge)].distance)
            nearestEdge = int(layout.edges.size());
        layout.edges.push_back(m);
    }
    if (nearestEdge >= 0)
        layout.edges[size_t(nearestEdge)].showDistance = true;
    // A shot speed of 0 means there is no armed primary; the test also keeps leadPoint from
    // dividing by zero. Only one bracket gets a lead marker, and none if its lead point falls
    // behind the eye.
    if (nearestToCross >= 0 && s.shotSpeed > 0) {
        Bracket& b = layout.brackets[size_t(nearestToCross)];
        b.lead = projectToWindow(s, leadPoint(s, s.rivals[size_t(b.rival)]), b.leadX, b.leadY);
    }
    // Computed even when nothing has hit the craft; drawHurtArc decides by hurtAge whether it is
    // used.
    layout.hurtAngle = windowAngle(s, s.hurtFrom);
    return layout;
}

namespace {

void teamColour(int team, float alpha = 1) {
    // The mask keeps the index within 0 to 3, so a team of 5 would take colour 1. drawShape masks
    // the same way, so colour and shape agree.
    const TeamColour& c = gTeamColours[team & 3];
    glColor4f(c.r, c.g, c.b, alpha);
}

// A team's shape around (x, y): red a triangle, blue a square, green a diamond, white a ring.
void drawShape(int team, float x, float y, float r) {
    glBegin(GL_LINE_LOOP);
    switch (team & 3) {
    case 0:
        // An equilateral triangle on the circle of radius r: 0.87 and 0.5 are the cosine and sine
        // of 30 degrees.
        glVertex2f(x, y + r);
        glVertex2f(x - r * 0.87f, y - r * 0.5f);
        glVertex2f(x + r * 0.87f, y - r * 0.5f);
        break;
    case 1:
        // At 0.75 r the square's corners lie about 1.06 r from the centre, so it looks about as
        // large as the other shapes.
        glVertex2f(x - r * 0.75f, y - r * 0.75f);
        glVertex2f(x + r * 0.75f, y - r * 0.75f);
        glVertex2f(x + r * 0.75f, y + r * 0.75f);
        glVertex2f(x - r * 0.75f, y + r * 0.75f);
        break;
    case 2:
        glVertex2f(x, y + r);
        glVertex2f(x + r, y);
        glVertex2f(x, y - r);
        glVertex2f(x - r, y);
        break;
    default:
        for (int i = 0; i < 12; ++i)
            glVertex2f(x + r * std::cos(float(i) * kPi / 6), y + r * std::sin(float(i) * kPi / 6));
        break;
    }
    glEnd();
}

void drawNumber(float x, float y, float value) {
    if (gHudFont)
        gHudFont->print(x, y, "%.0f", value);
}

void drawEdge(const EdgeMarker& m) {
    teamColour(m.team);
    drawShape(m.team, m.x, m.y, kShapeRadius);
    // An arrowhead beyond the shape, toward the rival.
    const float c = std::cos(m.angle), s = std::sin(m.angle);
    // The tip lies 21 pixels from the marker's centre, which sits 28 inside the edge, so the
    // arrowhead keeps 7 pixels clear. (-s, c) is the direction turned by a quarter: at angle 0 the
    // base corners are 12 pixels right and 6 up or down.
    const float tipX = m.x + c * (kShapeRadius + 12), tipY = m.y + s * (kShapeRadius + 12);
    const float baseX = m.x + c * (kShapeRadius + 3), baseY = m.y + s * (kShapeRadius + 3);
    glBegin(GL_TRIANGLES);
    glVertex2f(tipX, tipY);
    glVertex2f(baseX - s * 6, baseY + c * 6);
    glVertex2f(baseX + s * 6, baseY - c * 6);
    glEnd();
    if (m.showDistance) // inward of the marker, where the window has room
        drawNumber(m.x - c * (kShapeRadius + 34) - 10, m.y - s * (kShapeRadius + 22) - 6,
                   m.distance);
}

void drawBracket(const Bracket& b) {
    teamColour(b.team);
    // An arm is less than half a side, so the corners stay separate: at h = 14 each arm is 6.3
    // pixels of a 28 pixel side.
    const float h = b.half, arm = std::max(5.0f, h * 0.45f);
    glBegin(GL_LINES);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            // The signs pick the corner, and subtracting them times arm runs both strokes back
            // toward the middle.
            const float cx = b.x + float(sx) * h, cy = b.y + float(sy) * h;
            glVertex2f(cx, cy);
            glVertex2f(cx - float(sx) * arm, cy);
            glVertex2f(cx, cy);
            glVertex2f(cx, cy - float(sy) * arm);
        }
    glEnd();
    drawShape(b.team, b.x - h - kShapeRadius - 4, b.y + h, kShapeRadius * 0.7f);
    drawNumber(b.x - 10, b.y - h - 20, b.distance);
    if (!b.lead)
        return;
    glColor4f(1, 1, 0, 1); // the crosshair's yellow: where to put it
    const float r = 5;
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 8; ++i)
        glVertex2f(b.leadX + r * std::cos(float(i) * kPi / 4),
                   b.leadY + r * std::sin(float(i) * kPi / 4));
    glEnd();
    glBegin(GL_LINES);
    glVertex2f(b.x, b.y);
    glVertex2f(b.leadX, b.leadY);
    glEnd();
}

// Four ticks around the crosshair, a strong red set for a kill.
void drawHitMarks(const CombatScene& s, const CombatLayout& l) {
    if (!l.crossInView)
        return;
    // A kill takes precedence over the hit that caused it, so the two sets of ticks are not drawn
    // together.
    const bool kill = s.killAge < kKillMarkSeconds;
    if (!kill && s.hitAge >= kHitMarkSeconds)
        return;
    const float inner = kill ? 10.0f : 8.0f, outer = kill ? 26.0f : 16.0f;
    if (kill) {
        glLineWidth(kLineWidth * 2);
        // Fades from opaque to 0.4 at the end of its time, then vanishes at once.
        glColor4f(1, 0.15f, 0.1f, 1 - s.killAge / kKillMarkSeconds * 0.6f);
    } else {
        glColor4f(1, 1, 1, 1);
    }
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + float(i) * kPi / 2;
        glVertex2f(l.crossX + std::cos(a) * inner, l.crossY + std::sin(a) * inner);
        glVertex2f(l.crossX + std::cos(a) * outer, l.crossY + std::sin(a) * outer);
    }
    glEnd();
    glLineWidth(kLineWidth);
}

void drawHurtArc(const CombatScene& s, const CombatLayout& l) {
    if (s.hurtAge >= kHurtArcSeconds)
        return;
    const float cx = float(s.width) / 2, cy = float(s.height) / 2;
    glColor4f(1, 0.35f, 0.1f, 1 - s.hurtAge / kHurtArcSeconds);
    glLineWidth(kLineWidth * 3);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points, 0.075 radians apart, cover 0.45 radians to each side of hurtAngle.
        const float a = l.hurtAngle - kHurtArcSpan + 2 * kHurtArcSpan * float(i) / 12;
        glVertex2f(cx + std::cos(a) * kHurtArcRadius, cy + std::sin(a) * kHurtArcRadius);
    }
    glEnd();
    glLineWidth(kLineWidth);
}

} // namespace

void drawCombatLayout(const CombatScene& s, const CombatLayout& l) {
    // These groups cover the enables, the colour, the line width and the blend function changed
    // below. The matrices are not among them and need their own push and pop.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit a pixel with y up, the same axes projectToWindow and onFrame produce.
    glOrtho(0, s.width, 0, s.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLineWidth(kLineWidth);
    for (const EdgeMarker& m : l.edges)
        drawEdge(m);
    for (const Bracket& b : l.brackets)
        drawBracket(b);
    drawHitMarks(s, l);
    drawHurtArc(s, l);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

namespace {

// Times the marks from the game's events: a hit or kill by the player's craft, a hit on it.
class CombatFeedback final : public GameListener {
  public:
    uint32_t hitTick = 0, killTick = 0, hurtTick = 0;
    // Flags are kept beside the ticks because every tick value, 0 included, can be a real time.
    bool hit = false, kill = false, hurt = false;
    Vector3 hurtFrom;

    // Targets that are not crafts are ignored. The player's own shot striking the player's craft
    // falls to the second branch and counts as a hurt, not a hit.
    void onShotHit(const Projectile& shot, const Object3d& target, const Vector3& point) override {
        if (!gLocalPlayer || !dynamic_cast<const Player*>(&target))
            return;
        if (shot.owner == gLocalPlayer && &target != gLocalPlayer) {
            hit = true;
            hitTick = tickCount();
        } else if (&target == gLocalPlayer) {
            hurt = true;
            hurtTick = tickCount();
            // Kept as a world point, so the arc's angle is worked out anew each frame and follows
            // the craft as it turns.
            hurtFrom = point - shot.velocity; // a second back along the shot's path
        }
    }
    void onDeath(const Player& craft, const Player* killer) override {
        if (killer && killer == gLocalPlayer && &craft != gLocalPlayer) {
            kill = true;
            killTick = tickCount();
        }
    }
    // The unsigned difference survives the counter's wrap: from 4294967290 to 10 is 16 ms, or
    // 0.016 s. What never happened gets an age beyond every mark's duration.
    static float age(bool happened, uint32_t tick) {
        return happened ? float(uint32_t(tickCount() - tick)) * 0.001f : 1e9f;
    }
};
CombatFeedback feedback;

} // namespace

GameListener* combatHudListener() {
    return &feedback;
}

void drawCombatHud() {
    const LocalPlayer* craft = gLocalPlayer;
    if ((!rivalsInPlay() && !onlineGame()) || !craft || !craft->alive || gInMenu)
        return;
    CombatScene s;
    s.width = gScreenWidth;
    s.height = gScreenHeight;
    // Must come before drawCombatLayout, which loads its own matrices.
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    s.craftPosition = craft->position;
    s.craftForward = craft->forward;
    s.craftRight = craft->right;
    s.craftUp = craft->up;
    // Otherwise shotSpeed stays 0 and no lead is shown. The throttle scales it by its size
    // whatever the sign: a shot speed of 10 at throttle 3 or -3 gives 40.
    if (craft->primary && craft->primary->armed())
        s.shotSpeed = craft->primary->shotSpeed * (std::fabs(craft->throttle) + 1);
    for (const Rival* rival : liveRivals())
        if (rival->alive)
            s.rivals.push_back({rival->position, rival->forward * rival->speed, rival->team});
    for (const Player* other : shownCrafts()) // joined to a server: the others' crafts
        if (other->alive)
            s.rivals.push_back({other->position, other->forward * other->speed, other->team});
    s.hitAge = CombatFeedback::age(feedback.hit, feedback.hitTick);
    s.killAge = CombatFeedback::age(feedback.kill, feedback.killTick);
    s.hurtAge = CombatFeedback::age(feedback.hurt, feedback.hurtTick);
    s.hurtFrom = feedback.hurtFrom;
    drawCombatLayout(s, layoutCombat(s));
}
