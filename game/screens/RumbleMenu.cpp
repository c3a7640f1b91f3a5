/*
 * Builds the arena list from one table and starts a fight in the arena chosen. The constructor
 * gives an open arena its index as id and a closed one its locked id, and OnButton tells the two
 * apart by that id alone: it goes back, explains the lock, or sets the game's mode fields and
 * calls StartArena. Draw puts the page, the artwork and the score balls behind the list that
 * SimpleMenu draws.
 */
#include "game/screens/RumbleMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/FormatBuffer.h"
#include "game/core/GameApp.h"
#include "game/screens/MPMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/PracticeMenu.h"

namespace {

struct Arena {
    const char* label;
    // Becomes the entry's id while the arena is closed, which is how OnButton knows to explain
    // instead of start.
    const char* lockedId;  // null: always open
    // Index into the game's mUnlockFlags; a negative value means no flag is consulted.
    int unlockFlag;
    Color colour;
};

// The unlock flags are numbered as the settings store them. The glass
// arena's locked id is spelt as the player sees it in the explanation.
const Arena kArenas[GameApp::kCourseCount] = {
    {"WARM-UP ARENA", nullptr, -1, Color(1.0f, 0.75f, 1.0f, 1.0f)},
    {"BEGINNER ARENA", nullptr, -1, Color(1.0f, 0.75f, 0.25f, 1.0f)},
    {"INTERMEDIATE ARENA", nullptr, -1, Color(0.75f, 0.75f, 1.0f, 1.0f)},
    {"DIZZY ARENA", "LOCKED DIZZY", 10, Color(0.75f, 1.0f, 0.75f, 1.0f)},
    {"TOWER ARENA", "LOCKED TOWER", 11, Color(1.0f, 0.9f, 0.45f, 1.0f)},
    {"UP ARENA", "LOCKED UP", 12, Color(0.75f, 0.45f, 1.0f, 1.0f)},
    {"NEON ARENA", "LOCKED NEON", 22, Color(1.0f, 1.0f, 0.0f, 1.0f)},
    {"EXPERT ARENA", "LOCKED EXPERT", 13, Color(1.0f, 0.25f, 0.25f, 1.0f)},
    {"ODD ARENA", "LOCKED ODD", 14, Color(1.0f, 0.75f, 0.0f, 1.0f)},
    {"TOOB ARENA", "LOCKED TOOB", 15, Color(0.75f, 0.75f, 1.0f, 1.0f)},
    {"WOBBLY ARENA", "LOCKED WOBBLY", 16, Color(0.61f, 0.94f, 0.29f, 1.0f)},
    {"GLASS ARENA", "LOCKED Glass", 23, Color(1.0f, 0.75f, 1.0f, 1.0f)},
    {"SKY ARENA", "LOCKED SKY", 17, Color(0.25f, 0.75f, 1.0f, 1.0f)},
    {"MASTER ARENA", "LOCKED MASTER", 18, Color(0.85f, 0.72f, 0.27f, 1.0f)},
    {"IMPOSSIBLE ARENA", "LOCKED IMPOSSIBLE", 24, Color(1.0f, 0.0f, 0.0f, 1.0f)},
};

constexpr const char* kIds[GameApp::kCourseCount] = {"0", "1", "2",  "3",  "4",  "5",  "6", "7",
                                                     "8", "9", "10", "11", "12", "13", "14"};

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
// Indexed by player slot, not by place on the page, so a player keeps the same colour however many
// take part.
const Color kBallColours[GameApp::kControllerSlots] = {
    Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.5f, 1.0f, 1.0f), Color(1.0f, 0.25f, 0.25f, 1.0f),
    Color(1.0f, 1.0f, 0.0f, 1.0f)};

// Where a ball goes: centred on a point, or filling a rectangle.
struct Ball {
    // When set, only x and y of the rectangle count and the ball keeps its own size.
    bool centred;
    Rect place;
    // The point the win count is centred on. It lies above the ball's middle: the rectangle from
    // -25, 150 wide, has its middle at 50 and its count at 18.
    int countX, countY;
    bool halfSize;
};

const Ball kTwo[] = {{true, Rect(75, 75, 0, 0), 75, 20, false}, {true, Rect(75, 525, 0, 0), 75, 470, false}};
// Two smaller balls overlap diagonally at the top and the third keeps its full size at the bottom;
// kFour repeats the overlapping pair at the bottom.
const Ball kThree[] = {{false, Rect(-25, -25, 150, 150), 50, 18, true},
                       {false, Rect(40, 40, 150, 150), 115, 83, true},
                       {true, Rect(75, 525, 0, 0), 75, 470, false}};
const Ball kFour[] = {{false, Rect(-25, -25, 150, 150), 50, 18, true},
                      {false, Rect(40, 40, 150, 150), 115, 83, true},
                      {false, Rect(-25, 475, 150, 150), 50, 518, true},
                      {false, Rect(40, 410, 150, 150), 115, 453, true}};

}  // namespace

RumbleMenu::RumbleMenu(GameApp* game) : SimpleMenu(game) {
    // Starting at the maximum offset shows the top of the list, since the offset is added to each
    // row's y; scrolling down takes it toward 0.
    mScrollOffset = 100;
    mMaximumScroll = 100;
    mMinimumScroll = 0;
    mScrollable = true;
    for (int i = 0; i < GameApp::kCourseCount; ++i) {
        const Arena& arena = kArenas[i];
        // The lock state is read once, here. An arena unlocked later shows as open only in a newly
        // built menu.
        if (IsOpen(mGame, i))
            AddItem(arena.label, kIds[i], arena.colour);
        else
            AddItem(arena.label, arena.lockedId, Color(0.65f, 0.65f, 0.65f, 1.0f),
                    mGame ? mGame->mSpriteLock : nullptr);
        // A gap follows indices 2, 5, 8, 11 and 14; the last one sets PREVIOUS MENU apart.
        if (i % 3 == 2) AddSpacer(10);
    }
    AddItem("PREVIOUS MENU", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

bool RumbleMenu::IsOpen(const GameApp* game, int index) {
    if (index < 0 || index >= GameApp::kCourseCount) return false;
    const int flag = kArenas[index].unlockFlag;
    // The test for a negative flag comes first, so the open arenas stay open even without a game,
    // while a flagged one counts as closed.
    return flag < 0 || (game && game->mUnlockFlags[flag]);
}

void RumbleMenu::OnButton(const char* id) {
    if (!id || !mGame) return;
    if (std::strcmp(id, "BACK") == 0) {
        if (!mGame->mGadgetManager) return;
        Kill();
        mGame->mGadgetManager->Add(new MPMenu(mGame));
        return;
    }
    // Locked ids are words rather than numbers, so they are dealt with before the id is turned
    // into an index.
    if (picker::IsLockedId(id)) {
        if (!mGame->mGadgetManager) return;
        const char* name = picker::LockedCourseName(id);
        const char* text = gFormatBuffer.Format(kLockedText, name, name);
        mGame->mGadgetManager->Add(new OkayDialog(mGame, kLockedTitle, text, kLockedWrap));
        return;
    }
    const int arena = picker::CourseIndexOf(id);
    if (arena < 0) return;
    Kill();
    picker::MarkPlaying(mGame, 2);
    // The mode fields are set before StartArena, so the fight starts with them in place.
    mGame->mTwoPlayer = true;
    mGame->mDifficulty = GameApp::kNormal;
    mGame->mRumble = true;
    // Indices start at 0 and arena numbers at 1: id "3" starts arena 4.
    StartArena(arena + 1);
}

void RumbleMenu::StartArena(int arenaNumber) {
    if (mGame) mGame->StartRumble(arenaNumber);
}

void RumbleMenu::Draw(Graphics* graphics) {
    if (!graphics) return;
    picker::BeginPage(mGame, graphics);
    if (mGame) {
        if (Sprite* art = mGame->mSpriteRodentrumble) {
            // The picture is cut at 0.53 of its width and the two pieces are stacked, the second
            // one higher up the page and drawn over the first where they meet.
            art->DrawStretched(Rect(5, 205, 135, 256), Rect(0, 0, 0.53f, 1), kWhite);
            art->DrawStretched(Rect(16, 75, 120, 256), Rect(0.53f, 0, 1, 1), kWhite);
        }
        DrawScoreBalls();
    }
    picker::EndPage(graphics);
    SimpleMenu::Draw(graphics);
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}

// Packs the slots of those taking part into a list, then pairs that list with the layout for its
// length. With slots 0 and 2 in play, the second ball stands at the bottom in the colour of slot
// 2.
void RumbleMenu::DrawScoreBalls() {
    // Everyone who is not off takes part, player 1 always.
    int players[GameApp::kControllerSlots];
    int count = 0;
    for (int player = 0; player < GameApp::kControllerSlots; ++player)
        if (player == 0 || mGame->mControllerCode[player] != GameApp::kPlayerOff) players[count++] = player;
    const Ball* layout = count == 2 ? kTwo : count == 3 ? kThree : count == 4 ? kFour : nullptr;
    // A lone player has no layout, so no balls are drawn.
    if (!layout) return;
    Sprite* ball = mGame->mSpriteScoreball;
    Font* font = mGame->mFontShowcardgothic72;
    for (int i = 0; i < count; ++i) {
        const Ball& place = layout[i];
        const int player = players[i];
        if (ball) {
            if (place.centred)
                ball->DrawCentered(place.place.x, place.place.y, kBallColours[player]);
            else
                ball->DrawInRect(place.place, kBallColours[player]);
        }
        if (!font) continue;
        const int shadow = place.halfSize ? 2 : 4;
        // The font is shared through the game, so its scale is put back to 1 after each count.
        font->mScale = place.halfSize ? 0.5f : 1.0f;
        // Four stored points make one win shown, and the division drops the rest: 8 shows 2, 7
        // shows 1.
        font->DrawShadowedCentered(gFormatBuffer.Format("%d", mGame->mPartyWins[player] / 4), place.countX,
                                   place.countY, shadow, shadow, kWhite, kBlack);
        font->mScale = 1.0f;
    }
}
