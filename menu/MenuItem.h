// SPDX-License-Identifier: MIT
// MenuItem.h -- the pre-flight menu's clickable buttons: four choice columns and OK
#pragma once

// A button with a rectangle in GL window coordinates (origin bottom left, y up: top > bottom).
class MenuItem {
  public:
    bool selected = false;        // highlighted as the chosen item of its column
    bool enabled = true;          // false: drawn dim; a click or a key does nothing
    int top, bottom, left, right; // pixels, inclusive bounds
    const char* label;            // not owned

    MenuItem(int top_, int bottom_, int left_, int right_, const char* label_);
    virtual ~MenuItem() = default;
    // Activates the item and returns true when (x, y) lies inside the rectangle, edges included;
    // false, nothing done, when it is not enabled.
    virtual bool click(int x, int y);
    // What a hit does, also from the keyboard: activates the item and tells the listeners of a
    // choice (not of OK, which starts the flight). Nothing when it is not enabled.
    void choose();
    // Border (cyan when selected, blue otherwise), dark face, red label; not enabled, a grey
    // border and label (pale grey when selected).
    virtual void draw() const;
    virtual void activate() {}

    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
};

// A choice in a column: activation highlights it alone in its column and records its index.
class TeamMenuItem final : public MenuItem {
  public:
    int index; // into gTeamColours
    TeamMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override;
};

class ShipMenuItem final : public MenuItem {
  public:
    int index; // into gCraftModels
    ShipMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override;
};

class PrimaryMenuItem final : public MenuItem {
  public:
    int index; // weapon kind
    PrimaryMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override;
};

class SecondaryMenuItem final : public MenuItem {
  public:
    int index; // weapon kind
    SecondaryMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override;
};

// The number of rivals: row 0 to 3 chooses none, 2, 4 or 8.
class RivalsMenuItem final : public MenuItem {
  public:
    static constexpr int kCounts[4] = {0, 2, 4, 8};
    int index; // row of the column
    RivalsMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override; // gSelectedRivals = kCounts[index]
};

// The match's choices, in the fifth column below the rival counts: a smaller row each.
class ModeMenuItem final : public MenuItem {
  public:
    int index; // 0 "Free for all", 1 "Teams"
    ModeMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override; // gSelectedMode
};

class LimitMenuItem final : public MenuItem {
  public:
    int index; // row of matchLimit
    LimitMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override; // gSelectedLimit = index
};

class SkillMenuItem final : public MenuItem {
  public:
    int index; // 0 Easy, 1 Normal, 2 Hard
    SkillMenuItem(int index_, int top_, int bottom_, int left_, int right_, const char* label_)
        : MenuItem(top_, bottom_, left_, right_, label_), index(index_) {}
    void activate() override; // gSelectedSkill
};

// Ends the menu and starts the flight with the choices made.
class OkMenuItem final : public MenuItem {
  public:
    using MenuItem::MenuItem;
    void activate() override;
};
