/*
 * Hangs medal icons on the race list that PracticeMenu supplies and turns a chosen entry into an
 * unmirrored race. An entry's id is its zero-based course index as text, the link between the
 * icons added at construction and the race started in OnButton. Both ways out kill the menu first.
 */
#include "game/screens/TimeTrialMenu.h"

#include <cstring>
#include <string>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/screens/GameMenu.h"

TimeTrialMenu::TimeTrialMenu(GameApp* game) : PracticeMenu(game) {
    mDebugName = kDebugName;
    mTitle = kTitleText;
    if (!mGame) return;
    for (int i = 0; i < GameApp::kCourseCount; ++i) {
        // The medal records are kept by race number, which starts at 1.
        const GameApp::MedalRecord& medals = mGame->mMedals[i + 1];
        const struct {
            uint8_t held;
            Sprite* icon;
        } kinds[] = {{medals.bronze, mGame->mSpriteBronzeIcon},
                     {medals.silver, mGame->mSpriteSilverIcon},
                     {medals.gold, mGame->mSpriteGoldIcon},
                     {medals.weasel, mGame->mSpriteGoldenweaselIcon}};
        // A locked race has no entry of this id, so it shows no medals.
        const std::string id = std::to_string(i);
        // The order of the table is the order in which icons are added: bronze, silver, gold, then
        // weasel.
        for (const auto& kind : kinds)
            if (kind.held && kind.icon) AddItemIcon(id.c_str(), kind.icon);
    }
}

void TimeTrialMenu::OnButton(const char* id) {
    if (!id || !mGame) return;
    if (picker::IsLockedId(id)) {
        ShowLocked(id);
        return;
    }
    if (std::strcmp(id, "BACK") == 0) {
        if (!mGame->mGadgetManager) return;
        Kill();
        mGame->mGadgetManager->Add(new GameMenu(mGame));
        return;
    }
    const int race = picker::CourseIndexOf(id);
    // An id that names no course gives a negative index and leaves the menu open.
    if (race < 0) return;
    Kill();
    picker::MarkPlaying(mGame, 1);
    mGame->mMirror = false;
    StartRace(race);
}

void TimeTrialMenu::DrawPictures(Graphics* graphics) {
    (void)graphics;
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    if (Sprite* art = mGame->mSpriteTimetrials) {
        // The left half of the picture stands above the right half; the lower piece starts at 345,
        // 36 pixels before the upper one ends at 381.
        art->DrawStretched(Rect(25, 125, 128, 256), Rect(0, 0, 0.5f, 1), white);
        art->DrawStretched(Rect(25, 345, 128, 256), Rect(0.5f, 0, 1, 1), white);
    }
    if (Sprite* loader = mGame->mSpriteLoader) loader->DrawCentered(72.0f, 82.0f, white);
}
