// SPDX-License-Identifier: MIT
// SettingsScreen.cpp -- the rows, their values and steps, rebinding, and the screen's drawing
#include "shell/settingsScreen.h"

#include "controls/Bindings.h"
#include "platform/gameController.h"
#include "platform/gl.h"
#include "settings/Settings.h"
#include "settings/settingsFile.h"
#include "shell/framePacing.h"
#include "shell/gameSound.h"
#include "shell/globals.h"
#include "shell/windowMode.h"
#include "view/GLFont.h"
#include "view/renderScale.h"
#include "view/windowOverlay.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Character codes as the keyboard gives them: carriage return and backspace.
constexpr unsigned char kEnter = 13, kBackspace = 8;
constexpr int kRowHeight = 24;
constexpr int kTopMargin = 60;  // pixels from the window's top to the first row
constexpr int kLabelLeft = 60;  // pixels from the left: the labels
constexpr int kValueLeft = 330; // the values
constexpr int kRowWidth = 720;  // the rows' width, label and value together

// The order carries meaning: it is the order on screen, the index into kRowLabels, and the split
// between settings (below kFirstBinding) and bindings, whose action is the row less kFirstBinding.
// A new setting goes before kFirstBinding and needs its label, a case in change and one in
// settingsRowValue.
enum Row {
    kSensitivity,
    kInvert,
    kMaster,
    kEffects,
    kAmbient,
    kFrameCap,
    kSync,
    kWindow,
    kRenderScale,
    kCombatHud,
    kHoldToFire,
    kDeadZone,
    kCurve,
    kFirstBinding,                        // one row per action from here
    kBack = kFirstBinding + kActionCount, // leaves, saving
    kRows
};

// In the order of Row. An extra label does not compile, but a missing one would leave a null
// pointer for the drawing to print.
const char* const kRowLabels[kFirstBinding] = {
    "Mouse sensitivity", "Invert pitch", "Master volume", "Effects volume",
    "Ambient volume",    "Frame cap",    "Sync",          "Window",
    "Render scale",      "Combat HUD",   "Hold to fire",  "Stick dead zone",
    "Stick curve"};

// Kept ascending, so that a step right is always a larger value.
const float kSensitivities[] = {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 2, 3, 4};
// 0 is no cap, so a step left from 30 takes the cap off.
const int kFrameCaps[] = {0, 30, 60, 75, 90, 120, 144, 240};
// The render scale's choices, smallest first; past the last, the automatic mode.
const float kRenderScales[] = {0.5f, 0.625f, 0.75f, 0.875f, 1};
// The five scales and the automatic mode make 6 choices; index 5 is the automatic one.
constexpr int kRenderScaleChoices = int(std::size(kRenderScales)) + 1;
struct Size {
    int width, height;
};
// Entry 0 stands for full screen and its size is never applied. The 5 in windowIndex and in change
// is this table's length and must follow it.
const Size kWindowSizes[] = {{0, 0}, {1024, 768}, {1280, 800}, {1600, 900}, {1920, 1080}};

// The screen's state, shared by input and drawing. The rows' values are not copied here: they are
// read from and written to gSettings directly, so there is nothing to restore on leaving.
bool open = false;
int focused = 0;
bool waiting = false;             // for an input to bind to the focused row's action
// Set only between the first press of a taken input and the answer to it.
std::optional<Input> conflicting; // the input pressed that another action holds
std::string message;              // shown under the rows
bool saveFailed = false;          // the last Back could not save: the next leaves anyway

// The entry nearest to value, since a setting may hold a number the table lacks. A tie goes to the
// earlier entry: 1.75 among the sensitivities gives 1.5, as 2 is no nearer.
template <class T, size_t N> int indexOf(const T (&table)[N], T value) {
    int best = 0;
    for (size_t i = 0; i < N; ++i)
        if (std::fabs(double(table[i]) - double(value)) <
            std::fabs(double(table[best]) - double(value)))
            best = int(i);
    return best;
}

// Stops at the ends instead of wrapping. A value between entries steps from its nearest one: a cap
// of 100 counts as 90, so right gives 120 and left gives 75.
template <class T, size_t N> T stepIn(const T (&table)[N], T value, int step) {
    const int i = indexOf(table, value) + step;
    return table[i < 0 ? 0 : (i >= int(N) ? int(N) - 1 : i)];
}

int clamp(int value, int least, int most) {
    return value < least ? least : (value > most ? most : value);
}

int windowIndex() {
    if (gSettings.fullscreen)
        return 0;
    for (int i = 1; i < 5; ++i)
        if (kWindowSizes[i].width == gSettings.windowWidth &&
            kWindowSizes[i].height == gSettings.windowHeight)
            return i;
    // A size the table lacks counts as 1280 x 800, so the steps from it lead to 1600 x 900 or 1024
    // x 768.
    return 2;
}

int renderScaleIndex() {
    if (gSettings.renderScaleAuto)
        return kRenderScaleChoices - 1;
    return indexOf(kRenderScales, gSettings.renderScale);
}

// Steps the render scale through its choices and the automatic mode, wrapping as the window does.
void stepRenderScale(int step) {
    // The count is added before the remainder because % keeps a negative sign: from index 0 a step
    // of -1 gives (0 + 6 - 1) % 6 = 5, the automatic mode.
    const int i = (renderScaleIndex() + kRenderScaleChoices + step) % kRenderScaleChoices;
    gSettings.renderScaleAuto = i == kRenderScaleChoices - 1;
    // The automatic mode overwrites the chosen scale with 1; the earlier choice is not remembered.
    gSettings.renderScale = gSettings.renderScaleAuto ? 1 : kRenderScales[i];
    applyRenderScaleSetting();
}

// Steps the row's value by step (+1 or -1); settings in force change at once.
void change(int row, int step) {
    Settings& s = gSettings;
    switch (row) {
    case kSensitivity:
        s.mouseSensitivity = stepIn(kSensitivities, s.mouseSensitivity, step);
        break;
    case kInvert:
        s.invertPitch = !s.invertPitch;
        break;
    case kMaster:
        s.masterVolume = clamp(s.masterVolume + 10 * step, 0, 100);
        applySoundSettings();
        break;
    case kEffects:
        s.effectsVolume = clamp(s.effectsVolume + 10 * step, 0, 100);
        break;
    case kAmbient:
        s.ambientVolume = clamp(s.ambientVolume + 10 * step, 0, 100);
        break;
    case kFrameCap:
        s.maxFps = stepIn(kFrameCaps, s.maxFps, step);
        applyFrameCapSetting();
        break;
    case kSync:
        // Wraps through the three modes, the added 3 keeping the sum from going negative. The cast
        // relies on their values being 0 to 2.
        s.sync = SyncMode((int(s.sync) + 3 + step) % 3);
        applySyncSetting();
        break;
    case kWindow: {
        // Wraps like the render scale: from full screen (0) a step of -1 gives 4, the 1920 x 1080
        // window.
        const int i = (windowIndex() + 5 + step) % 5;
        s.fullscreen = i == 0;
        // Full screen leaves the stored window size alone, so the table's 0 x 0 never reaches the
        // settings.
        if (i > 0) {
            s.windowWidth = kWindowSizes[i].width;
            s.windowHeight = kWindowSizes[i].height;
        }
        applyWindowSetting();
        break;
    }
    case kRenderScale:
        stepRenderScale(step);
        break;
    case kCombatHud:
        s.combatHud = !s.combatHud;
        break;
    case kHoldToFire:
        s.holdToFire = !s.holdToFire;
        break;
    case kDeadZone:
        // Rounded to twentieths so that repeated steps gather no float error, then held to 0 to
        // 0.9. An odd value falls in line at its first step: 0.12 + 0.05 = 0.17, times 20 is 3.4,
        // rounded to 3, which gives 0.15.
        s.deadZone =
            std::fmin(0.9f, std::fmax(0.0f, std::round((s.deadZone + 0.05f * step) * 20) / 20));
        break;
    case kCurve:
        s.responseCurve = std::fmin(4.0f, std::fmax(1.0f, s.responseCurve + 0.5f * step));
        break;
    // Binding rows and Back have no value to step, so Left and Right do nothing there.
    default:
        break;
    }
}

// The focused row must be a binding row, since its action is worked out from focused here and
// again in bindPressed.
void startWaiting() {
    waiting = true;
    conflicting.reset();
    message = std::string("Press a key, mouse or controller button for ") +
              actionLabel(Action(focused - kFirstBinding)) + " (Backspace: keep it as it is)";
}

// The input pressed while waiting: bound, or the conflict shown, or a swap when pressed again.
void bindPressed(const Input& input) {
    // Tested before anything else, so the Backspace key cannot be bound from this screen. The
    // controller's B is not a way out here: it is taken as an input to bind.
    if (input == keyInput(kBackspace)) {
        waiting = false;
        conflicting.reset();
        message.clear();
        return;
    }
    const Action action = Action(focused - kFirstBinding);
    const std::optional<Action> holder = gSettings.bindings.conflictFor(action, input);
    // The first press of a taken input only asks. The same input again matches conflicting and
    // falls through to bind; a different taken input replaces the question with its own. waiting
    // stays true meanwhile, so the next press comes back here.
    if (holder && !(conflicting && *conflicting == input)) {
        conflicting = input;
        message = inputName(input) + " is " + actionLabel(*holder) +
                  "'s already: press it again "
                  "to swap the two, another to choose it instead, Backspace to give up";
        return;
    }
    gSettings.bindings.bind(action, input);
    message = inputName(input) + " now " + actionLabel(action) +
              (holder ? std::string("; ") + actionLabel(*holder) + " takes what it had" : "");
    waiting = false;
    conflicting.reset();
}

// What Enter and a left click do. Back is tested first because its number is also past
// kFirstBinding.
void activate(int row) {
    if (row == kBack)
        closeSettingsScreen();
    else if (row >= kFirstBinding)
        startWaiting();
    else
        change(row, 1);
}

// Rows in window pixels, GL's y up: row r spans [top - kRowHeight, top].
int rowTop(int row) {
    // In a window 768 high, row 0 has its top at 708 and row 1 at 684.
    return gScreenHeight - kTopMargin - kRowHeight * row;
}

// The row under the point, or -1. The top edge belongs to a row and the bottom one does not, so
// neighbours never both match: at height 768, y = 684 is row 1, not row 0.
int rowAt(int x, int y) {
    if (x < kLabelLeft - 10 || x > kLabelLeft - 10 + kRowWidth)
        return -1;
    for (int row = 0; row < kRows; ++row)
        if (y <= rowTop(row) && y > rowTop(row) - kRowHeight)
            return row;
    return -1;
}

// Keyboard and mouse inputs stand left of the slash, the controller's right of it, with a dash for
// a side that has none.
std::string bindingText(Action action) {
    std::string keys, pads;
    for (const Input& input : gSettings.bindings.inputsOf(action)) {
        std::string& list = input.fromController() ? pads : keys;
        list += (list.empty() ? "" : ", ") + inputName(input);
    }
    return (keys.empty() ? std::string("-") : keys) + "   /   " + (pads.empty() ? "-" : pads);
}

} // namespace

// Clearing saveFailed lets each new visit try to save again.
void openSettingsScreen() {
    open = true;
    focused = 0;
    waiting = false;
    conflicting.reset();
    message.clear();
    saveFailed = false;
}

bool settingsScreenOpen() {
    return open;
}

void closeSettingsScreen() {
    std::string error;
    // After a failed save the first test ends the condition, so saveSettings is not called again
    // and the screen closes. The changes stay in gSettings either way.
    if (!saveFailed && !saveSettings(error)) {
        saveFailed = true;
        message = "Could not save the settings: " + error + " (Back again leaves without)";
        std::fprintf(stderr, "Could not save the settings: %s\n", error.c_str());
        return;
    }
    open = false;
    waiting = false;
}

void settingsScreenInput(const Input& input) {
    // Before the navigation, so that arrows, Enter and the controller's buttons can themselves be
    // bound.
    if (waiting) {
        bindPressed(input);
        return;
    }
    const auto is = [&input](const Input& a, PadButton b) {
        return input == a || input == padButtonInput(int(b));
    };
    if (is(specialKeyInput(GLUT_KEY_UP), PadButton::DpadUp))
        focused = (focused + kRows - 1) % kRows;
    else if (is(specialKeyInput(GLUT_KEY_DOWN), PadButton::DpadDown))
        focused = (focused + 1) % kRows;
    else if (is(specialKeyInput(GLUT_KEY_LEFT), PadButton::DpadLeft))
        change(focused, -1);
    else if (is(specialKeyInput(GLUT_KEY_RIGHT), PadButton::DpadRight))
        change(focused, 1);
    else if (is(keyInput(kEnter), PadButton::A))
        activate(focused);
    else if (is(keyInput(kBackspace), PadButton::B))
        closeSettingsScreen();
}

void settingsScreenMouse(int button, bool pressed, int x, int y) {
    if (waiting) {
        if (pressed)
            bindPressed(mouseButtonInput(button));
        return;
    }
    // Rows act on the release, while a binding takes a press: the click that starts a wait is
    // therefore never bound itself. The middle button and the wheel do nothing on rows.
    if (pressed || (button != GLUT_LEFT_BUTTON && button != GLUT_RIGHT_BUTTON))
        return;
    const int row = rowAt(x, y);
    if (row < 0)
        return;
    // Set before activate, because startWaiting takes the action from focused.
    focused = row;
    // A right click on a binding or on Back has no backward step and acts as a left click.
    if (button == GLUT_RIGHT_BUTTON && row < kFirstBinding)
        change(row, -1);
    else
        activate(row);
}

int settingsRowCount() {
    return kRows;
}

const char* settingsRowLabel(int row) {
    if (row < kFirstBinding)
        return kRowLabels[row];
    if (row < kBack)
        return actionLabel(Action(row - kFirstBinding));
    return "Back";
}

// Writes the text into out, cut to size with its ending zero; size must be at least 1. Back leaves
// it empty.
void settingsRowValue(int row, char* out, int size) {
    const Settings& s = gSettings;
    std::string text;
    char number[32];
    switch (row) {
    case kSensitivity:
        std::snprintf(number, sizeof number, "%.2f", double(s.mouseSensitivity));
        text = number;
        break;
    case kInvert:
        text = s.invertPitch ? "On" : "Off";
        break;
    case kMaster:
    case kEffects:
    case kAmbient:
        text =
            std::to_string(row == kMaster ? s.masterVolume
                                          : (row == kEffects ? s.effectsVolume : s.ambientVolume));
        break;
    case kFrameCap:
        text = s.maxFps == 0 ? std::string("None") : std::to_string(s.maxFps) + " a second";
        break;
    case kSync:
        text = s.sync == SyncMode::Off ? "Off" : (s.sync == SyncMode::On ? "On" : "Adaptive");
        break;
    case kWindow:
        text = s.fullscreen ? "Full screen"
                            : std::to_string(s.windowWidth) + " x " +
                                  std::to_string(s.windowHeight) + " window";
        break;
    case kRenderScale:
        std::snprintf(number, sizeof number, "%g", double(s.renderScale));
        // Auto is tested first, since its stored scale is 1 and would otherwise read as Full.
        text = s.renderScaleAuto ? std::string("Auto")
                                 : (s.renderScale >= 1 ? std::string("Full (1)") : number);
        break;
    case kCombatHud:
        text = s.combatHud ? "On" : "Off";
        break;
    case kHoldToFire:
        text = s.holdToFire ? "On" : "Off";
        break;
    case kDeadZone:
        std::snprintf(number, sizeof number, "%.2f", double(s.deadZone));
        text = number;
        break;
    case kCurve:
        std::snprintf(number, sizeof number, "%.1f", double(s.responseCurve));
        text = number;
        break;
    default:
        if (row >= kFirstBinding && row < kBack)
            text = waiting && row == focused ? std::string("...")
                                             : bindingText(Action(row - kFirstBinding));
        break;
    }
    std::snprintf(out, size_t(size), "%s", text.c_str());
}

int settingsFocusedRow() {
    return focused;
}

// The pointer is into message and holds only until the message next changes.
const char* settingsScreenMessage() {
    return message.c_str();
}

void drawSettingsScreen() {
    if (!open || !gMenuFont)
        return;
    beginDimmedOverlay(0.8f);
    glColor3f(0.1f, 1.0f, 1.0f); // the focused row's frame: the menu's highlight
    const int top = rowTop(focused);
    // The frame is a bright rectangle with a dark one laid over it 2 pixels in on each side, so
    // the order matters, and the texts must come after both.
    fillRectangle(kLabelLeft - 10, top, kLabelLeft - 10 + kRowWidth, top - kRowHeight);
    glColor3f(0.1f, 0.1f, 0.1f);
    fillRectangle(kLabelLeft - 8, top - 2, kLabelLeft - 12 + kRowWidth, top - kRowHeight + 2);
    glColor3f(1.0f, 0.1f, 0.1f); // the menu's label colour
    gMenuFont->printInt(kLabelLeft, gScreenHeight - kTopMargin + 10, "%s", kSettingsTitle);
    char value[160];
    for (int row = 0; row < kRows; ++row) {
        // The text's baseline is 6 pixels above the row's bottom edge.
        const int baseline = rowTop(row) - kRowHeight + 6;
        gMenuFont->printInt(kLabelLeft, baseline, "%s", settingsRowLabel(row));
        settingsRowValue(row, value, sizeof value);
        gMenuFont->printInt(kValueLeft, baseline, "%s", value);
    }
    // rowTop of the row count is the last row's bottom edge, so the message and the help stay
    // below the list when rows are added.
    const int below = rowTop(kRows) - 20;
    gMenuFont->printInt(kLabelLeft, below, "%s", message.c_str());
    gMenuFont->printInt(kLabelLeft, below - 24, "%s",
                        "Up/Down choose, Left/Right or a click change, Enter rebinds, Backspace "
                        "saves and goes back");
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    // GL keeps the current colour, so the labels' red would otherwise carry over to later drawing
    // that sets none.
    glColor3f(1, 1, 1);
    endWindowOverlay();
}
