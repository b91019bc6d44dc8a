// SPDX-License-Identifier: MIT
// gameController.h -- game controllers through SDL2's game-controller subsystem, for input only
// (the window stays GLUT's). Only platform/gameController.cpp includes SDL.
//
// Every call is safe while the service is closed (never opened, or SDL could not start): it
// does nothing and reports no controller. Calls come from one thread (the game's).
#pragma once

#include <string>
#include <vector>

// A controller's buttons in SDL's game-controller layout (the Xbox names), then the two
// triggers taken as buttons: pressed beyond half their travel.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    Count
};
constexpr int kPadButtonCount = int(PadButton::Count);

// The sticks' axes, each -1 (left, up) to 1 (right, down), and the triggers 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kPadAxisCount = int(PadAxis::Count);

struct PadEvent {
    enum Kind { Pressed, Released, Connected, Disconnected } kind;
    PadButton button = PadButton::A; // Pressed and Released only
    std::string name;                // Connected and Disconnected: the controller's name
};

// Starts SDL's game-controller subsystem alone (no video, no window of SDL's). SDL reads
// SDL_GAMECONTROLLERCONFIG itself; mappingFile, when not empty, is a file of further mappings
// in the community database's format, read after it. A file that cannot be read is reported
// once on stderr. False when SDL cannot start; later calls return whether it is open.
bool openControllers(const std::string& mappingFile);
bool controllersOpen();

// Reads what the controllers did since the last call: presses and releases of every button of
// every controller, plugging and unplugging (each plugged controller is opened at once).
void pollControllers(std::vector<PadEvent>& events);

// The latest value of axis over every open controller: the one farthest from rest. 0 without.
float padAxis(PadAxis axis);
bool padButtonHeld(PadButton button); // held on any open controller
int controllerCount();                // open controllers

// Stops the subsystem; the service is closed again (openControllers may open it anew).
void closeControllers();

// For tests without hardware: attaches one of SDL's virtual controllers (a game controller with
// every button and axis above), which pollControllers then reports as plugged. Its index for the
// calls below, or -1.
int attachVirtualController();
void setVirtualButton(int index, PadButton button, bool pressed);
void setVirtualAxis(int index, PadAxis axis, float value); // -1 to 1; triggers 0 to 1
void detachVirtualController(int index);
