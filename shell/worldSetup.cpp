// SPDX-License-Identifier: MIT
// worldSetup.cpp -- the world built once at start-up, and the switch from menu to flight
#include "shell/worldSetup.h"

#include "assets/Model3ds.h"
#include "assets/Spacecraft.h"
#include "assets/craftCatalogue.h"
#include "assets/textureCache.h"
#include "assets/texturePrefetch.h"
#include "flight/LocalPlayer.h"
#include "flight/PlayerShield.h"
#include "view/cgSetup.h"
#include "match/flightStart.h"
#include "menu/preflightMenu.h"
#include "platform/bitmapFont.h"
#include "platform/clock.h"
#include "platform/messageBox.h"
#include "match/asteroidField.h"
#include "events/gameEvents.h"
#include "match/gameSeed.h"
#include "shell/globals.h"
#include "shell/warmUpQueue.h"
#include "view/respawnPrompt.h"
#include "view/Camera.h"
#include "view/Shader.h"
#include "view/asteroidBatch.h"
#include "view/combatHud.h"
#include "view/hud.h"
#include "view/skyBox.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kCataloguePath = kCraftCataloguePath;
const char* const kAsteroidFieldPath = "Data/asteroids.dat";
const char* const kAsteroidModelPath = "Models/Asteroid_1.3ds";
const char* const kAsteroidTextures[] = {"Images/ast01.tga", "Images/ast02.tga",
                                         "Images/ast03.tga"};
constexpr Colour kAsteroidTint{0.36f, 0.34f, 0.28f};
constexpr int kMaxAsteroidSize = 8; // world units: the largest side of a group's rock, 1 to 8
const Vector3 kPreviewPosition(-60, 0, 0);

// The field built last, owned here: a field built for another seed replaces it whole.
std::vector<Object3d*> fieldRocks;
std::vector<Model3ds*> fieldModels;
uint32_t fieldSeed = 0;

void setTint(Object3d& object, const TeamColour& colour) {
    object.colour = {colour.r, colour.g, colour.b};
}

// The preview craft needs a ship; a catalogue without one cannot start the game.
void requireShips() {
    if (gCraftCount > 0)
        return;
    const std::string text = std::string("No ship in the file: ") + kCataloguePath;
    fatalError(text.c_str(), -1);
}

void buildAsteroidField() {
    const std::vector<AsteroidPlacement> field = loadAsteroidField(kAsteroidFieldPath);
    std::vector<Object3d*>& rocks = fieldRocks;
    for (int group = 0; group < kAsteroidGroups; ++group) {
        const int size = randomDraw() % kMaxAsteroidSize + 1;
        const GLuint texture = getTexture(kAsteroidTextures[randomDraw() % 3]);
        // Seven models of the one file, 441 rocks: each counts for all of them in the frame.
        auto* model =
            new Model3ds(kAsteroidModelPath, 0, float(size), int(texture), kAsteroidCount);
        fieldModels.push_back(model);
        for (int n = 0; n < kAsteroidsPerGroup; ++n) {
            const AsteroidPlacement& placement = field[group * kAsteroidsPerGroup + n];
            auto* asteroid = new Object3d(model, placement.position);
            asteroid->orientation = placement.orientation;
            asteroid->colour = kAsteroidTint;
            rocks.push_back(asteroid);
        }
    }
    gAsteroidBatch.build(rocks); // the fast path draws the field from static buffers
}

// Every image the set-up makes a texture of, read and decoded on worker threads while the
// catalogue, the models and the field are built: the GL thread then only uploads them.
void prefetchSetupImages() {
    std::vector<std::string> paths = {kHullTexturePath};
    paths.insert(paths.end(), std::begin(kAsteroidTextures), std::end(kAsteroidTextures));
    paths.insert(paths.end(), std::begin(kSkyImages), std::end(kSkyImages));
    paths.push_back(kHudImage);
    prefetchTgaImages(paths);
}

// The preview craft's shield is never lit in the menu: its program is compiled in the warm-up,
// or at its first lit frame if that comes sooner. Every later craft takes the compiled program.
LocalPlayer* makePreviewCraft() {
    gShaderCompile = ShaderCompile::whenFirstUsed;
    auto* craft = new LocalPlayer(gCraftModels[0], kPreviewPosition, gSpawnDirection);
    gShaderCompile = ShaderCompile::now;
    return craft;
}

void prepareShownShield() {
    if (gLocalPlayer && gLocalPlayer->shieldVolume())
        gLocalPlayer->shieldVolume()->prepareEffect();
}

// What the menu's first frame does not show, made in its idle passes after that frame: the sky's
// faces out of its view (each made at once by the first draw that sees it, if that comes
// first), the preview's shield program, the respawn prompt's font.
void queueWarmUp() {
    for (int face = 0; face < kSkyFaceCount; ++face)
        addWarmUpJob([face] { makeSkyFace(face); });
    addWarmUpJob(prepareShownShield);
    addWarmUpJob(initRespawnPrompt);
}

} // namespace

void stampStartTime() {
    const uint32_t tick = tickCount();
    gStartMs = gNowMs = gLastUpdateMs = float(tick);
    gLastUpdateTick = gStartTick = tick;
}

void resumeClockNow() {
    const uint32_t tick = tickCount();
    gNowMs = gLastUpdateMs = float(tick);
    gLastUpdateTick = tick;
}

void placePreviewCraft() {
    delete gLocalPlayer;
    delete gCamera;
    gLocalPlayer = new LocalPlayer(gCraftModels[0], kPreviewPosition, gSpawnDirection);
    setTint(*gLocalPlayer, gTeamColours[0]);
    gCamera = new Camera(gLocalPlayer);
    gLocalPlayer->camera = gCamera;
    stampStartTime();
}

void initGame() {
    prefetchSetupImages();
    // The HUD's, the menu's and the respawn prompt's fonts, built last or later, rendered
    // meanwhile.
    prefetchBitmapFonts({{kHudFontFace, kHudFontHeight},
                         {kHudBigFontFace, kHudBigFontHeight},
                         {kMenuFontFace, kMenuFontHeight},
                         {kPromptFontFace, kPromptFontHeight}});
    gStartFlight = startFlight; // OK and Enter after a death set the craft up through it
    fieldSeed = gameSeed();     // the tick, or SKARVION_SEED for a repeatable game
    std::srand(fieldSeed);
    std::printf("Loading the spacecraft models\n");
    std::fflush(stdout);
    loadCraftCatalogue(kCataloguePath);
    requireShips();
    initCg();

    gLocalPlayer = makePreviewCraft();
    setTint(*gLocalPlayer, gTeamColours[0]);
    for (const char* path : kAsteroidTextures)
        getTexture(path);
    fieldRocks.clear(); // a world built again (the tests take theirs down) starts a list anew
    fieldModels.clear();
    buildAsteroidField();

    gCamera = new Camera(gLocalPlayer);
    gLocalPlayer->camera = gCamera;
    buildSkyBox();
    initHud();
    initRespawnPromptWhenNeeded();
    addGameListener(combatHudListener()); // times the fight's hit and kill marks
    buildMenu();
    queueWarmUp();
    stampStartTime();
}

void rebuildAsteroidField(uint32_t seed) {
    if (seed == fieldSeed)
        return;
    for (Object3d* rock : fieldRocks)
        delete rock; // out of gObjectList with it
    for (Model3ds* model : fieldModels)
        delete model;
    fieldRocks.clear();
    fieldModels.clear();
    fieldSeed = seed;
    std::srand(seed); // the draws as the start-up made them for this seed
    buildAsteroidField();
}

uint32_t asteroidFieldSeed() {
    return fieldSeed;
}

void startFlight() {
    runAllWarmUpJobs(); // at the click: nothing left to make in flight
    delete gLocalPlayer;
    delete gCamera;
    // The menu offers three ships whatever the catalogue holds; a missing one flies ship 0.
    const int ship = gSelectedShip >= 0 && gSelectedShip < gCraftCount ? gSelectedShip : 0;
    Vector3 spawn = randomVector(-50, 50);
    spawn.x = spawn.x * 0.1f - 55;

    gLocalPlayer = new LocalPlayer(gCraftModels[ship], spawn, gSpawnDirection);
    gCamera = new Camera(gLocalPlayer);
    gLocalPlayer->team = gSelectedTeam;
    setTint(*gLocalPlayer, gTeamColours[gSelectedTeam]);
    gLocalPlayer->camera = gCamera;
    gLocalPlayer->createPrimary(gSelectedPrimary);
    gLocalPlayer->createSecondary(gSelectedSecondary);
    tellSpawn(*gLocalPlayer);
}
