/*
 * Builds and draws the course list, and holds the id and page helpers that other pickers call. The
 * constructor gives an open course its index as text for an id and a locked one a "LOCKED ..." id,
 * so a press handler can tell them apart with IsLockedId and CourseIndexOf. Drawing goes through
 * BeginPage, the subclass's DrawPictures and EndPage before the menu itself, and that order
 * decides which texture addressing each part gets.
 */
#include "game/screens/PracticeMenu.h"

#include <strings.h>

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/FormatBuffer.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/screens/OkayDialog.h"

namespace {

// One row per course. The row number is also the race index, the index into kIds and the index
// into mPictures, so these must keep the same order and length.
struct Course {
    const char* label;
    const char* lockedId;  // null: always open
    // Index into the game's mUnlockFlags; a negative value means no flag is looked up.
    int unlockFlag;
    Color colour;
    const char* picture;
};

// The unlock flags are numbered as the settings store them.
const Course kCourses[GameApp::kCourseCount] = {
    {"WARM-UP RACE", nullptr, -1, Color(1.0f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level1.png"},
    {"BEGINNER RACE", nullptr, -1, Color(1.0f, 0.75f, 0.25f, 1.0f), "Textures\\practice-cascade.png"},
    {"INTERMEDIATE RACE", nullptr, -1, Color(0.75f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level2.png"},
    {"DIZZY RACE", "LOCKED DIZZY", 1, Color(0.75f, 1.0f, 0.75f, 1.0f), "Textures\\practice-level3.png"},
    {"TOWER RACE", "LOCKED TOWER", 2, Color(1.0f, 0.9f, 0.45f, 1.0f), "Textures\\practice-level4.png"},
    {"UP RACE", "LOCKED UP", 3, Color(0.75f, 0.45f, 1.0f, 1.0f), "Textures\\practice-up.png"},
    {"NEON RACE", "LOCKED NEON", 19, Color(1.0f, 1.0f, 0.0f, 1.0f), "Textures\\practice-neon.png"},
    {"EXPERT RACE", "LOCKED EXPERT", 4, Color(1.0f, 0.25f, 0.25f, 1.0f), "Textures\\practice-level5.png"},
    {"ODD RACE", "LOCKED ODD", 5, Color(1.0f, 0.75f, 0.0f, 1.0f), "Textures\\practice-level6.png"},
    {"TOOB RACE", "LOCKED TOOB", 6, Color(0.75f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level8.png"},
    {"WOBBLY RACE", "LOCKED WOBBLY", 7, Color(0.61f, 0.94f, 0.29f, 1.0f), "Textures\\practice-level7.png"},
    {"GLASS RACE", "LOCKED GLASS", 20, Color(1.0f, 0.75f, 1.0f, 1.0f), "Textures\\practice-glass.png"},
    {"SKY RACE", "LOCKED SKY", 8, Color(0.25f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level9.png"},
    {"MASTER RACE", "LOCKED MASTER", 9, Color(0.85f, 0.72f, 0.27f, 1.0f), "Textures\\practice-level10.png"},
    {"IMPOSSIBLE RACE", "LOCKED IMPOSSIBLE", 21, Color(1.0f, 0.0f, 0.0f, 1.0f), "Textures\\practice-impossible.png"},
};

const Color kLockedColour(0.65f, 0.65f, 0.65f, 1.0f);
const Color kBackColour(1.0f, 0.75f, 0.75f, 1.0f);
const Color kBand(1.0f, 1.0f, 0.0f, 0.72f);
constexpr const char* kIds[GameApp::kCourseCount] = {"0", "1", "2",  "3",  "4",  "5",  "6", "7",
                                                     "8", "9", "10", "11", "12", "13", "14"};

}  // namespace

namespace picker {

// Clears the inactive mark for records 0 to players - 1, so 2 covers records 0 and 1. Later
// records are left as they are, and a null game or a missing record is passed over.
void MarkPlaying(GameApp* game, int players) {
    for (int i = 0; i < players && game; ++i)
        if (PlayerRecord* record = game->Record(i)) record->mInactive = false;
}

// Only the first six letters count, in either case; a null id is not locked.
bool IsLockedId(const char* id) { return id && strncasecmp(id, "LOCKED", 6) == 0; }

// An id of just "LOCKED" has no name after it.
const char* LockedCourseName(const char* id) {
    if (!IsLockedId(id)) return "";
    // Skips "LOCKED" and the space, 7 characters: "LOCKED DIZZY" gives "DIZZY". The length test
    // keeps the pointer inside a shorter id.
    return std::strlen(id) > 7 ? id + 7 : "";
}

// The text must match exactly: "3" gives 3, but "03" gives -1.
int CourseIndexOf(const char* id) {
    if (!id) return -1;
    for (int i = 0; i < GameApp::kCourseCount; ++i)
        if (std::strcmp(id, kIds[i]) == 0) return i;
    return -1;
}

// Leaves culling off and clamping on. The caller must pair it with EndPage and restore the cull
// mode itself, as PracticeMenu::Draw does.
void BeginPage(GameApp* game, Graphics* graphics) {
    graphics->SetCullMode(platform::CullMode::None, true);
    graphics->Clear(0xFF3F3F7Fu);
    if (game && game->mSpriteLoaderbkg)
        game->mSpriteLoaderbkg->DrawStretched(Rect(0, 0, 660, 600), Rect(1, 0, 0, 1), Color(1.0f, 1.0f, 1.0f, 0.26f));
    graphics->FillRect(0, 0, 167, 600, kBand);
    graphics->FillRect(660, 0, 140, 600, kBand);
    graphics->SetTextureClamp();
}

void EndPage(Graphics* graphics) { graphics->SetTextureWrap(); }

}  // namespace picker

PracticeMenu::PracticeMenu(GameApp* game) : SimpleMenu(game) {
    mDebugName = kDebugName;
    // The list starts at the upper end of its 0 to 100 scroll range.
    mScrollOffset = 100;
    mMaximumScroll = 100;
    mMinimumScroll = 0;
    mScrollable = true;
    Graphics* graphics = mGame ? mGame->mGraphics : nullptr;
    for (int i = 0; i < GameApp::kCourseCount; ++i) {
        const Course& course = kCourses[i];
        // Without graphics the picture stays null, and the entry is added with a null sprite.
        if (graphics) mPictures[i] = std::make_unique<Sprite>(graphics, course.picture);
        if (IsOpen(mGame, i))
            AddItem(course.label, kIds[i], course.colour, mPictures[i].get());
        else
            AddItem(course.label, course.lockedId, kLockedColour, mGame ? mGame->mSpriteLock : nullptr);
        // Adds a gap after indices 2, 5, 8, 11 and 14, so the courses stand in threes and the last
        // gap sets off the way back.
        if (i % 3 == 2) AddSpacer(10);
    }
    AddItem("PREVIOUS MENU", "BACK", kBackColour);
}

// The entries point at the pictures: they go first.
PracticeMenu::~PracticeMenu() { mEntries.clear(); }

// An index outside the table is closed. The first three courses have flag -1 and are open even
// without a game; the others need a game with their flag set.
bool PracticeMenu::IsOpen(const GameApp* game, int index) {
    if (index < 0 || index >= GameApp::kCourseCount) return false;
    const int flag = kCourses[index].unlockFlag;
    return flag < 0 || (game && game->mUnlockFlags[flag]);
}

void PracticeMenu::Draw(Graphics* graphics) {
    if (!graphics) return;
    picker::BeginPage(mGame, graphics);
    if (mGame) DrawPictures(graphics);
    // Wrapping must be back before SimpleMenu draws; only the page's own pictures use clamping.
    picker::EndPage(graphics);
    SimpleMenu::Draw(graphics);
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}

void PracticeMenu::ShowLocked(const char* id) {
    if (!mGame || !mGame->mGadgetManager) return;
    // The name fills the one %s in the text: "LOCKED SKY" gives "TO UNLOCK SKY RACE".
    const char* text = gFormatBuffer.Format(kLockedText, picker::LockedCourseName(id));
    mGame->mGadgetManager->Add(new OkayDialog(mGame, kLockedTitle, text, kLockedWrap));
}

void PracticeMenu::StartRace(int raceIndex) {
    if (mGame) mGame->StartTimeTrial(raceIndex);
}
