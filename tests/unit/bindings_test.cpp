// SPDX-License-Identifier: MIT
// bindings_test.cpp -- the default bindings are the game's own keys; names both ways; rebinding
// swaps on a conflict rather than leave two actions on one key or one without its key
#include "controls/Bindings.h"
#include "platform/gameController.h"
#include "platform/gl.h"

#include <gtest/gtest.h>

namespace {

// Checks the map between inputs (keys, mouse buttons, controller buttons) and actions, starting
// from the default bindings or from an empty set. Lookups go through actionFor, which answers
// nullopt for an input no action holds, while inputName and inputNamed turn an input into text and
// back. The two ways of changing a binding differ on a conflict: bind swaps inputs between the two
// actions, add refuses and leaves the holder in place. The tests share no Bindings object, so
// their order does not matter.
TEST(Bindings, DefaultsAreTheGamesKeysInEitherCase) {
    const struct {
        Input input;
        std::optional<Action> action;
    } cases[] = {
        {keyInput('w'), Action::ThrottleUp},
        {keyInput('W'), Action::ThrottleUp},
        {keyInput('s'), Action::ThrottleDown},
        {keyInput('a'), Action::StrafeLeft},
        {keyInput('D'), Action::StrafeRight},
        {keyInput('q'), Action::RollLeft},
        {keyInput('e'), Action::RollRight},
        {mouseButtonInput(GLUT_LEFT_BUTTON), Action::FirePrimary},
        {mouseButtonInput(GLUT_RIGHT_BUTTON), Action::FireSecondary},
        {mouseButtonInput(GLUT_MIDDLE_BUTTON), std::nullopt},
        {keyInput('p'), Action::Pause},
        {keyInput(13), Action::Respawn},
        {specialKeyInput(GLUT_KEY_F1), Action::Wireframe},
        {specialKeyInput(GLUT_KEY_F2), Action::Filled},
        {specialKeyInput(GLUT_KEY_HOME), Action::ShowVolumes},
        {keyInput(27), std::nullopt}, // Escape quits before any binding
        {keyInput('x'), std::nullopt},
        {padButtonInput(int(PadButton::DpadUp)), Action::ThrottleUp},
        {padButtonInput(int(PadButton::RightTrigger)), Action::FirePrimary},
        {padButtonInput(int(PadButton::LeftTrigger)), Action::FireSecondary},
        {padButtonInput(int(PadButton::Start)), Action::Pause},
        {padButtonInput(int(PadButton::A)), Action::Respawn},
    };
    const Bindings bindings = Bindings::defaults();
    for (const auto& c : cases)
        EXPECT_EQ(bindings.actionFor(c.input), c.action) << inputName(c.input);
}

TEST(Bindings, EveryBindableInputHasANameThatReadsBack) {
    const struct {
        const char* name;
        std::optional<Input> input;
    } cases[] = {
        {"W", keyInput('W')},
        {"w", keyInput('W')},
        {"Enter", keyInput(13)},
        {"enter", keyInput(13)},
        {"Space", keyInput(' ')},
        {"F1", specialKeyInput(GLUT_KEY_F1)},
        {"Home", specialKeyInput(GLUT_KEY_HOME)},
        {"MouseRight", mouseButtonInput(GLUT_RIGHT_BUTTON)},
        {"PadRightTrigger", padButtonInput(int(PadButton::RightTrigger))},
        {"PadStart", padButtonInput(int(PadButton::Start))},
        {"1", keyInput('1')},
        {"Escape", std::nullopt},
        {"\x1b", std::nullopt},
        {"", std::nullopt},
        {"WW", std::nullopt},
        {"PadZ", std::nullopt},
    };
    // Two checks for a row: the name gives the expected input, and the name that inputName writes
    // for that input reads back as the same input. So "w" need not come back as "w"; it has to
    // lead to keyInput('W') again. Rows with nullopt have no input to name and stop at the first
    // check.
    for (const auto& c : cases) {
        EXPECT_EQ(inputNamed(c.name), c.input) << c.name;
        if (c.input) {
            EXPECT_EQ(inputNamed(inputName(*c.input)), c.input) << c.name;
        }
    }
}

TEST(Bindings, BindingAHeldInputSwapsTheTwoActions) {
    Bindings b = Bindings::defaults();
    // Asked before bind, since bind gives W to Pause and ThrottleUp is then no longer its holder.
    ASSERT_EQ(b.conflictFor(Action::Pause, keyInput('W')), Action::ThrottleUp);
    b.bind(Action::Pause, keyInput('W'));
    EXPECT_EQ(b.actionFor(keyInput('W')), Action::Pause);
    EXPECT_EQ(b.actionFor(keyInput('P')), Action::ThrottleUp); // pause's old key, handed over
    // The controller's buttons stay where they were.
    EXPECT_EQ(b.actionFor(padButtonInput(int(PadButton::Start))), Action::Pause);
    EXPECT_EQ(b.actionFor(padButtonInput(int(PadButton::DpadUp))), Action::ThrottleUp);

    // A free input replaces the action's inputs of its kind only.
    b.bind(Action::FirePrimary, keyInput(' '));
    EXPECT_EQ(b.actionFor(keyInput(' ')), Action::FirePrimary);
    // Keys and mouse buttons count as one kind here, so the space bar takes the place of the left
    // button, while the trigger is of the controller's kind and stays.
    EXPECT_EQ(b.actionFor(mouseButtonInput(GLUT_LEFT_BUTTON)), std::nullopt);
    EXPECT_EQ(b.actionFor(padButtonInput(int(PadButton::RightTrigger))), Action::FirePrimary);
}

TEST(Bindings, AddRefusesAnInputAnotherActionHolds) {
    Bindings b = Bindings::none();
    EXPECT_TRUE(b.add(Action::ThrottleUp, keyInput('W')));
    EXPECT_TRUE(b.add(Action::ThrottleUp, keyInput('W'))); // already its own
    EXPECT_FALSE(b.add(Action::Pause, keyInput('W')));
    EXPECT_EQ(b.actionFor(keyInput('W')), Action::ThrottleUp);
    // The refused add left no trace: W keeps its first holder and Pause gains nothing.
    EXPECT_TRUE(b.inputsOf(Action::Pause).empty());
}

} // namespace
