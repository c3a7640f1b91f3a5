#pragma once
// The credits: the screen darkens slowly while a column of centred lines
// (role headings, names, and web addresses that open in the browser when
// clicked) scrolls upward without end. "DONE" returns to the main menu.
//
// A line's first character gives its kind: '-' a heading, '*' a link, any
// other a name or plain text; an empty line only makes room.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/screens/SimpleMenu.h"

class CreditsGadget : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Credits Gadget";
    static constexpr float kMaximumDarkness = 0.75f;
    static constexpr int32_t kFirstLineY = 300;
    // A line above this re-enters at the bottom.
    static constexpr int32_t kWrapAbove = -100;

    explicit CreditsGadget(GameApp* game);
    ~CreditsGadget() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    void OnButton(const char* id) override;
    void Layout() override;

    enum class LineKind { Heading, Link, Plain, Empty };
    static LineKind KindOf(const char* line);
    // What is drawn: the line without its kind mark.
    static const char* TextOf(const char* line);

    float mDarkness = 0.0f;
    std::vector<const char*> mLines;
    // One per line, in the same order; each region's owner is its line.
    std::vector<std::unique_ptr<RectRegion>> mLineRegions;
    int32_t mTickCounter = 0;
    int32_t mWrapY = 0;

protected:
    // Opens a link line's address.
    virtual void OpenLink(const char* address);

private:
    Font* FontOfKind(LineKind kind) const;
    Color ColourOf(LineKind kind, bool hovered) const;
    void CreateLineRegions();
    const char* LineOfRegion(const Region* region) const;
};
