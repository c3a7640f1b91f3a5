#pragma once
// What the whole-game tests share: the running game driven through its
// menus with the keys a player presses, every course steered from its start
// to its goal, and the texts and draws of the frames read back as the
// player sees them.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/GameMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/SimpleMenu.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "tests/game/CourseDriver.h"
#include "tests/game/core/HudTextReader.h"

namespace gametest {

class PlayFixture : public CourseDriver {
protected:
    static constexpr int kScanEnter = 28;

    // Every race open for the time trials and the party races, as for a
    // player whose tournaments have reached them all.
    void OpenEveryRace() {
        for (int flag : {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21}) mGame->mUnlockFlags[flag] = true;
    }

    // Before a launch: the player's settings hold the mirror tournament's
    // unlock, as they do once a tournament has been won.
    static void UnlockTheMirrorTournament() {
        platform::SettingsStore settings;
        settings.Load();
        const uint8_t unlocked = 1;
        settings.SetBinary(std::string("SOFTWARE\\Quillvane\\") + GameApp::kTitle, "MirrorTournament", &unlocked, 1);
        ASSERT_TRUE(settings.Save());
    }

    // The texts the next frame drew, in drawing order (a shadowed text
    // twice, its shadow first; the blanks between words are not drawn). A
    // stretch of the main loop draws its first frame at once.
    std::vector<std::string> TextsOfNextFrames() {
        Device()->ClearLog();
        const int frames = Device()->FrameCount();
        RunFor(1);
        EXPECT_EQ(Device()->FrameCount(), frames + 1);
        return DrawnTexts();
    }

    // The texts in the draws the device has recorded, in every size the
    // game writes.
    std::vector<std::string> DrawnTexts() {
        boardtest::HudTextReader reader;
        for (Font* font : {mGame->mFontShowcardgothic72, mGame->mFontShowcardgothic28, mGame->mFontShowcardgothic16,
                           mGame->mFontShowcardgothic14})
            reader.AddFont(font);
        return reader.Strings(*Device());
    }

    // True when one of the texts drawn is this one (a space draws nothing,
    // so the texts read back have none).
    static bool Shows(const std::vector<std::string>& texts, std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // A race time as the game writes it: whole seconds, and the tenths in
    // smaller figures beside them.
    static std::string Seconds(int32_t time) { return std::to_string(time / 100); }
    static std::string Tenths(int32_t time) {
        char tenths[8];
        std::snprintf(tenths, sizeof tenths, ".%.1d", int((time / 10) % 10));
        return tenths;
    }

    // Whether that time is drawn: its seconds, then its tenths, each with
    // its shadow.
    static bool ShowsTime(const std::vector<std::string>& texts, int32_t time) {
        for (size_t k = 0; k + 3 < texts.size(); ++k)
            if (texts[k] == Seconds(time) && texts[k + 1] == Seconds(time) && texts[k + 2] == Tenths(time) &&
                texts[k + 3] == Tenths(time))
                return true;
        return false;
    }

    // Whether the label is drawn with that time right after it (the label,
    // then the seconds and the tenths, each with its shadow).
    static bool ShowsTimeAfter(const std::vector<std::string>& texts, const std::string& label, int32_t time) {
        for (size_t k = 0; k + 5 < texts.size(); ++k) {
            if (texts[k] != label || texts[k + 1] != label) continue;
            if (texts[k + 2] == Seconds(time) && texts[k + 3] == Seconds(time) && texts[k + 4] == Tenths(time) &&
                texts[k + 5] == Tenths(time))
                return true;
        }
        return false;
    }

    // Presses on past the race-end panels until the condition holds.
    bool OnPastThePanels(const std::function<bool()>& until, uint32_t limitMs = 90000) {
        return PastThePanels(until, limitMs, 100);
    }

    // From the main menu out of the game: "EXIT TO DESKTOP", then yes.
    void LeaveTheGame() {
        ASSERT_NE(Main(), nullptr);
        Choose(Main(), "EXIT");
        ASSERT_NE(Find<QuitDialog>(), nullptr);
        platform::inputscript::SetKey(kScanEnter, true);
        EXPECT_TRUE(RunUntilTheGameEnds(2000)) << "the game did not end on the quit dialog's yes";
        platform::inputscript::SetKey(kScanEnter, false);
    }
};

// The name of a race for a test's name: "WARM-UP RACE" gives "WarmUp".
inline std::string TestNameOfRace(int raceNumber) {
    std::string title = Tournament::RaceTitleOf(raceNumber - 1);
    const size_t race = title.rfind(" RACE");
    if (race != std::string::npos) title.erase(race);
    std::string name;
    bool upper = true;
    for (char c : title) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? c : char(std::tolower(static_cast<unsigned char>(c)));
        upper = false;
    }
    return name;
}

}  // namespace gametest
