// SPDX-License-Identifier: MIT
// gameController.cpp -- SDL2's game-controller subsystem, without SDL's video
#include "platform/gameController.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

namespace {

// Gathers every plugged-in controller into one logical pad through SDL2. openControllers starts
// the subsystem and pollControllers then drains SDL's queue, opening and closing pads as devices
// come and go and turning button changes into PadEvents. padAxis and padButtonHeld answer from the
// same pads between polls. The virtual-controller functions feed made-up input through that same
// path. The flag open guards the subsystem: while it is false, the pad list is empty and the
// triggers count as released.
bool open = false;
std::vector<SDL_GameController*> pads; // opened, in plugging order
bool triggerHeld[2] = {};              // left, right: beyond half on any controller

constexpr float kTriggerPress = 0.5f; // of the trigger's travel
constexpr float kAxisScale = 32767;

const SDL_GameControllerAxis kSdlAxes[kPadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

// Runs for a device-added event, whose number is a device index, not the instance id that closePad
// takes.
void openPad(int deviceIndex, std::vector<PadEvent>* events) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad)
        return;
    for (SDL_GameController* known : pads)
        if (known == pad) {
            // Opening an open device again returns the same pointer with its count raised; without
            // this close, the single close in closePad would leave the device open.
            SDL_GameControllerClose(pad); // SDL counts opens: one is ours already
            return;
        }
    pads.push_back(pad);
    if (events) {
        const char* name = SDL_GameControllerName(pad);
        events->push_back({PadEvent::Connected, PadButton::A, name ? name : "controller"});
    }
}

void closePad(SDL_JoystickID id, std::vector<PadEvent>& events) {
    for (size_t i = 0; i < pads.size(); ++i) {
        SDL_Joystick* stick = SDL_GameControllerGetJoystick(pads[i]);
        if (SDL_JoystickInstanceID(stick) != id)
            continue;
        // The name belongs to the controller, so it is copied into the event before the close.
        const char* name = SDL_GameControllerName(pads[i]);
        events.push_back({PadEvent::Disconnected, PadButton::A, name ? name : "controller"});
        SDL_GameControllerClose(pads[i]);
        pads.erase(pads.begin() + long(i));
        return;
    }
}

// The triggers are axes; a press is the crossing of half their travel, on any controller.
void triggerEvents(std::vector<PadEvent>& events) {
    for (int t = 0; t < 2; ++t) {
        const bool held =
            padAxis(t == 0 ? PadAxis::LeftTrigger : PadAxis::RightTrigger) > kTriggerPress;
        // Only a change makes an event, so a trigger held over many polls gives one Pressed and
        // later one Released.
        if (held == triggerHeld[t])
            continue;
        triggerHeld[t] = held;
        events.push_back({held ? PadEvent::Pressed : PadEvent::Released,
                          t == 0 ? PadButton::LeftTrigger : PadButton::RightTrigger,
                          {}});
    }
}

} // namespace

bool openControllers(const std::string& mappingFile) {
    if (open)
        return true;
    // The game's window is GLUT's: SDL must not take signals or the screen saver's inhibition.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "Controllers: SDL could not start (%s); playing without\n",
                     SDL_GetError());
        return false;
    }
    open = true;
    // A mapping file that cannot be read costs only its mappings: the subsystem stays open and the
    // result is still true.
    if (!mappingFile.empty() && SDL_GameControllerAddMappingsFromFile(mappingFile.c_str()) < 0)
        std::fprintf(stderr, "Controllers: the mappings in %s could not be read (%s)\n",
                     mappingFile.c_str(), SDL_GetError());
    return true;
}

bool controllersOpen() {
    return open;
}

void pollControllers(std::vector<PadEvent>& events) {
    if (!open)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openPad(event.cdevice.which, &events);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(event.cdevice.which, events);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Numbers from LeftTrigger up are dropped because PadButton uses them for the
            // triggers, which triggerEvents reports; below that the cast relies on PadButton
            // having SDL's numbering.
            if (event.cbutton.button < int(PadButton::LeftTrigger))
                events.push_back({event.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::Pressed
                                                                         : PadEvent::Released,
                                  PadButton(event.cbutton.button),
                                  {}});
            break;
        default:
            break;
        }
    }
    // Comes after the queue is drained, so a pad just removed no longer counts and a trigger held
    // only on it is released in this same poll.
    triggerEvents(events);
}

// The value farthest from the centre wins, sign kept: -0.6 on one pad and 0.4 on another give
// -0.6. With no pads it is 0. SDL's lowest value, -32768, divides to just under -1, hence the
// clamp.
float padAxis(PadAxis axis) {
    float farthest = 0;
    for (SDL_GameController* pad : pads) {
        const float value = float(SDL_GameControllerGetAxis(pad, kSdlAxes[int(axis)])) / kAxisScale;
        if (std::fabs(value) > std::fabs(farthest))
            farthest = value;
    }
    return std::fmax(-1.0f, std::fmin(1.0f, farthest));
}

bool padButtonHeld(PadButton button) {
    // Triggers answer from the state of the last pollControllers; the comparison gives index 0 for
    // left and 1 for right.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger)
        return triggerHeld[button == PadButton::RightTrigger];
    for (SDL_GameController* pad : pads)
        if (SDL_GameControllerGetButton(pad, SDL_GameControllerButton(button)))
            return true;
    return false;
}

int controllerCount() {
    return int(pads.size());
}

void closeControllers() {
    if (!open)
        return;
    // Pads are closed while their subsystem still runs. Held triggers are reset without Released
    // events.
    for (SDL_GameController* pad : pads)
        SDL_GameControllerClose(pad);
    pads.clear();
    triggerHeld[0] = triggerHeld[1] = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open = false;
}

// Returns SDL's device index, or -1 on failure. The new device joins the pads when a later
// pollControllers takes its added event.
int attachVirtualController() {
    if (!open)
        return -1;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Skarvion virtual controller";
    return SDL_JoystickAttachVirtualEx(&desc);
}

namespace {
SDL_Joystick* virtualStick(int index) {
    if (!open || index < 0)
        return nullptr;
    // SDL finds only opened joysticks by instance id, so this is null, and the setters do nothing,
    // until pollControllers has opened the attached device.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    return stick;
}
} // namespace

void setVirtualButton(int index, PadButton button, bool pressed) {
    SDL_Joystick* stick = virtualStick(index);
    if (!stick)
        return;
    // Triggers have no button in SDL, so a press is played as full axis travel.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
        setVirtualAxis(
            index, button == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger,
            pressed ? 1.0f : 0.0f);
        return;
    }
    SDL_JoystickSetVirtualButton(stick, int(button), pressed ? 1 : 0);
}

void setVirtualAxis(int index, PadAxis axis, float value) {
    SDL_Joystick* stick = virtualStick(index);
    if (!stick)
        return;
    // Keeps the product within Sint16: 2.0 would otherwise become 65534.
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, value));
    SDL_JoystickSetVirtualAxis(stick, int(kSdlAxes[int(axis)]), Sint16(clamped * kAxisScale));
}

void detachVirtualController(int index) {
    if (open && index >= 0)
        SDL_JoystickDetachVirtual(index);
}
