/*
 * Scrolls the credit lines up the screen in a loop over a slowly darkening veil, with the menu's
 * own button drawn on top. Each line has one region at the same index, made at the first layout;
 * scrolling moves the regions, and drawing and link clicks both read them, so text and click area
 * stay together. A line's first character decides its font, its colour and whether it can be
 * clicked.
 */
#include "game/screens/CreditsGadget.h"

#include <algorithm>
#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/app/UrlGadget.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/screens/MainMenu.h"

namespace {

// A leading '-' marks a heading and '*' a link; the mark is stripped before drawing. An empty
// string leaves a gap. The gadget keeps pointers to these strings rather than copies.
const char* const kCreditLines[] = {
    "-QUILLVANE GAMES PRESENTS",
    "TRUNDLEBOWL",
    "",
    "",
    "-GAME DESIGN",
    "MARTIN OKONKWO-HALE",
    "",
    "-PROGRAMMING",
    "TESSA VARNHOLM",
    "",
    "-PHYSICS",
    "RUFUS PENDERGAST",
    "*https://www.bouncyworks.example/",
    "",
    "-LEVEL AND CREATURE DESIGN",
    "MARTIN OKONKWO-HALE",
    "ILSE MARGRAVE",
    "*https://www.ilsemargrave.example/",
    "",
    "-MUSIC",
    "DOMINIK FALLOWAY",
    "*https://music.falloway.example/",
    "",
    "-RODENT MODELS",
    "WHISKER & CLAY STUDIO",
    "*https://www.whiskerandclay.example/",
    "",
    "-LEVEL MODELS",
    "PRIYA ASHCOMBE",
    "",
    "-PLAY BALANCING",
    "GUSTAV LINDQVAR",
    "*https://www.fairplaytesting.example/",
    "",
    "-GAME INSTALLER",
    "NORA BRIGHTWELL",
    "*https://www.tidyinstall.example/",
    "",
    "",
    "-AND SPECIAL THANKS TO",
    "-ALL THE FINE FOLKS AT",
    "-THE CODERS' COMMONS!",
    "",
    "",
};

const Color kVeil(0.0f, 0.0f, 0.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kHeading(0.75f, 0.75f, 1.0f, 1.0f);
const Color kLink(1.0f, 1.0f, 0.75f, 1.0f);
const Color kLinkHover(0.75f, 1.0f, 0.75f, 1.0f);
const Color kPlain(1.0f, 1.0f, 1.0f, 1.0f);

constexpr float kLinkScale = 0.75f;

// The link font is measured and drawn smaller; every other user of it
// expects it at its own size.
class ScopedScale {
public:
    // The end of the scope sets the scale to 1 rather than to its earlier value, so scopes on the
    // same font must not be nested: the inner one would end the outer one's scaling early.
    ScopedScale(Font* font, float scale) : mFont(font) {
        if (mFont) mFont->mScale = scale;
    }
    ~ScopedScale() {
        if (mFont) mFont->mScale = 1.0f;
    }
    // A copy would reset the font when it is destroyed, while the first scope is still in use.
    ScopedScale(const ScopedScale&) = delete;
    ScopedScale& operator=(const ScopedScale&) = delete;

private:
    Font* mFont;
};

}  // namespace

CreditsGadget::CreditsGadget(GameApp* game) : SimpleMenu(game) {
    mDebugName = kDebugName;
    mLines.assign(std::begin(kCreditLines), std::end(kCreditLines));
    AddItem("DONE", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

CreditsGadget::~CreditsGadget() {
    // The region list and the hover pointer refer to regions owned by mLineRegions. They are
    // cleared here because that vector is destroyed before the base class's destructor runs.
    mRegions.Clear();
    mHoveredRegion = nullptr;
}

CreditsGadget::LineKind CreditsGadget::KindOf(const char* line) {
    // The empty test comes first, so the checks below can read the first character.
    if (!line || !*line) return LineKind::Empty;
    if (line[0] == '-') return LineKind::Heading;
    if (line[0] == '*') return LineKind::Link;
    return LineKind::Plain;
}

const char* CreditsGadget::TextOf(const char* line) {
    if (!line) return "";
    const LineKind kind = KindOf(line);
    // The result points into the same string, one character further on for a marked line, so it
    // lives as long as the line does.
    return kind == LineKind::Heading || kind == LineKind::Link ? line + 1 : line;
}

Font* CreditsGadget::FontOfKind(LineKind kind) const {
    if (!mGame) return nullptr;
    switch (kind) {
        case LineKind::Heading: return mGame->mFontShowcardgothic16;
        case LineKind::Link: return mGame->mFontShowcardgothic14;
        // Empty lines also get the large font, which makes each gap as tall as a plain line.
        default: return mGame->mFontShowcardgothic28;
    }
}

Color CreditsGadget::ColourOf(LineKind kind, bool hovered) const {
    switch (kind) {
        case LineKind::Heading: return kHeading;
        case LineKind::Link: return hovered ? kLinkHover : kLink;
        default: return kPlain;
    }
}

// The menu's layout rebuilds the gadget's region list, so the line regions
// are put back after it; they are made only once, and keep their places.
void CreditsGadget::Layout() {
    SimpleMenu::Layout();
    // Making the regions once lets a later layout keep the scroll position instead of starting the
    // credits over.
    if (mLineRegions.empty()) CreateLineRegions();
    for (const auto& region : mLineRegions) AddRegion(region.get());
}

void CreditsGadget::CreateLineRegions() {
    // Widths have to be measured at the scale Draw uses, or a link's click area would not match
    // its text.
    ScopedScale scale(mGame ? mGame->mFontShowcardgothic14 : nullptr, kLinkScale);
    int32_t lineY = kFirstLineY;
    for (const char* line : mLines) {
        const LineKind kind = KindOf(line);
        Font* font = FontOfKind(kind);
        // A link sits 3 units lower than the spacing alone would put it, and the lines after it
        // move down as well.
        if (kind == LineKind::Link) lineY += 3;
        const int width = font ? font->TextWidth(TextOf(line)) : 0;
        const int lineHeight = font ? font->mLineHeight : 0;
        // The region is centred on x 400, as the text is in Draw: a width of 101 starts at 350.
        auto region = std::make_unique<RectRegion>(float(400 - width / 2), float(lineY), float(width),
                                                   float(lineHeight));
        // Headings, plain lines and gaps have regions too, which keeps the indices matched to
        // mLines, but theirs are disabled.
        region->mEnabled = kind == LineKind::Link;
        region->mHand = kind == LineKind::Link;
        region->mOwner = const_cast<char*>(line);
        mLineRegions.push_back(std::move(region));
        // Lines are set at 85 percent of the font's height and cut to a whole number: from 600, a
        // height of 30 leads to 625.
        lineY = int32_t(float(lineY) + 0.85f * float(lineHeight));
    }
    // lineY is now the end of the list, and lines that leave the top re-enter 200 units above that
    // point.
    mWrapY = lineY - 200;
}

void CreditsGadget::Update() {
    SimpleMenu::Update();
    mDarkness = std::min(mDarkness + 0.002f, kMaximumDarkness);
    ++mTickCounter;
    // The veil darkens every tick, but the lines move one unit on every third.
    if (mTickCounter % 3 != 0) return;
    for (const auto& region : mLineRegions) {
        region->y -= 1.0f;
        // Each line wraps on its own. As all share one speed and the same two limits, neighbours
        // keep their distance after wrapping.
        if (region->y < float(kWrapAbove)) region->y = float(mWrapY);
    }
}

// Finds the line by the region's position in the list. A region that belongs to the menu itself,
// such as its button's, gives null.
const char* CreditsGadget::LineOfRegion(const Region* region) const {
    for (size_t i = 0; i < mLineRegions.size(); ++i)
        if (mLineRegions[i].get() == region) return mLines[i];
    return nullptr;
}

void CreditsGadget::MouseDown(int px, int py, int button) {
    SimpleMenu::MouseDown(px, py, button);
    // The base class handles the press first and may have closed the menu through OnButton, so
    // mKill is checked before a link is opened.
    if (mKill || button != 0 || !mHoveredRegion || !mHoveredRegion->mEnabled) return;
    const char* line = LineOfRegion(mHoveredRegion);
    if (line && KindOf(line) == LineKind::Link) OpenLink(TextOf(line));
}

void CreditsGadget::OpenLink(const char* address) {
    // The credits stay open beneath the link's gadget.
    if (mGame && mGame->mGadgetManager)
        mGame->mGadgetManager->Add(new UrlGadget(mGame, address, UrlGadget::kDefaultCountdown));
}

void CreditsGadget::OnButton(const char* id) {
    // Once the menu is closing, a second press is ignored, so no second main menu is made.
    if (!id || mKill || std::strcmp(id, "BACK") != 0) return;
    Kill();
    if (!mGame || !mGame->mGadgetManager) return;
    MainMenu* menu = new MainMenu(mGame);
    // The game's menu pointer is moved to the new menu before the gadget manager receives it.
    mGame->mMenu = menu;
    mGame->mGadgetManager->Add(menu);
}

void CreditsGadget::Draw(Graphics* graphics) {
    if (!graphics) return;
    {
        // This scope closes before the base class draws, so the menu's own items see the link font
        // at its normal size.
        ScopedScale scale(mGame ? mGame->mFontShowcardgothic14 : nullptr, kLinkScale);
        Color veil = kVeil;
        veil.a = mDarkness;
        graphics->FillRect(0, 0, 800, 600, veil);
        for (size_t i = 0; i < mLineRegions.size(); ++i) {
            const char* line = mLines[i];
            const LineKind kind = KindOf(line);
            Font* font = FontOfKind(kind);
            // Gaps have no text to draw; their regions still scroll with the rest.
            if (kind == LineKind::Empty || !font) continue;
            const RectRegion* region = mLineRegions[i].get();
            font->DrawShadowedCentered(TextOf(line), 400, int(region->y), 3, 3,
                                       ColourOf(kind, mHoveredRegion == region), kBlack);
        }
    }
    SimpleMenu::Draw(graphics);
}
