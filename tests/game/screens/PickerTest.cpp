// The course pickers: every course in the tournament order, the locked
// ones greyed and explained instead of started, the medals and the win
// counts, and the game each open course starts.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/util/Random.h"
#include "game/core/PlayerRecord.h"
#include "game/screens/GameMenu.h"
#include "game/screens/MPMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/PracticeMenu.h"
#include "game/screens/RumbleMenu.h"
#include "game/screens/TimeTrialMenu.h"
#include "../GameHarness.h"

namespace {

// The pickers, with the game they would start written down instead.
template <class Base>
class Watched : public Base {
public:
    explicit Watched(GameApp* game) : Base(game) {}
    // Holds the race indices in the order the menu asked for them, and stays empty as long as the
    // menu has started nothing.
    std::vector<int> started;

protected:
    // Overriding the start hook keeps the menu's own button handling in play, so the settings it
    // changes and its closing can be checked without a race being built.
    void StartRace(int raceIndex) override { started.push_back(raceIndex); }
};

// The rumble picker starts its games through StartArena instead of StartRace, so the template
// above can't serve it.
class WatchedRumble : public RumbleMenu {
public:
    explicit WatchedRumble(GameApp* game) : RumbleMenu(game) {}
    std::vector<int> started;

protected:
    // The number is kept exactly as the menu passes it. It counts from one: the entry with id "0"
    // arrives here as 1.
    void StartArena(int arenaNumber) override { started.push_back(arenaNumber); }
};

// The unlock flags as the settings number them.
constexpr int kDizzyRace = 1;
// A flag number is not a course id. The neon race has flag 19 but id "6", and the glass race has
// flag 20 but id "11"; the arenas have flags of their own, so glass is 23 there.
constexpr int kNeonRace = 19;
constexpr int kGlassRace = 20;
constexpr int kGlassArena = 23;
constexpr int kImpossibleArena = 24;

class PickerTest : public gametest::GameFixture {
protected:
    // A skip or a fatal failure in the base SetUp only returns from that function. Without the
    // check the loading would go on with a game that may not exist.
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadEverything();
    }

    // Gives the menu to the gadget manager and returns it under its own type, so a test can read
    // fields that SimpleMenu does not have. The tests close such menus with Kill or leave them to
    // the manager, and never delete them.
    template <class T>
    T* Add(T* menu) {
        mGame->mGadgetManager->Add(menu);
        return menu;
    }

    // Spacers become "-", so an expected list pins the gaps between the groups as well as the
    // order of the courses.
    static std::vector<std::string> Ids(const SimpleMenu* menu) {
        std::vector<std::string> ids;
        for (const auto& item : menu->mEntries) ids.push_back(item->IsSpacer() ? "-" : item->id);
        return ids;
    }

    // Compares the id exactly, case included, and gives null when no entry has it. "LOCKED GLASS"
    // and "LOCKED Glass" are therefore two different entries here, although the menus accept
    // either case for the prefix.
    static const MenuItem* Item(const SimpleMenu* menu, const char* id) {
        for (const auto& item : menu->mEntries)
            if (item->id == id) return item.get();
        return nullptr;
    }

    // Swaps each line break for one space and leaves the rest alone, so the expected texts need
    // not know where the dialog wraps. The double spaces after the exclamation marks have to
    // survive, which is why runs of spaces are not collapsed.
    static std::string Unwrapped(std::string text) {
        for (char& ch : text)
            if (ch == '\n') ch = ' ';
        return text;
    }
};

TEST_F(PickerTest, AFreshGameOffersTheFirstThreeCoursesAndLocksTheRest) {
    auto* trials = Add(new TimeTrialMenu(mGame.get()));
    auto* arenas = Add(new RumbleMenu(mGame.get()));
    // Fifteen courses in groups of three, a spacer after each group, then BACK. An open course has
    // its index as its id, while a locked one has the prefix and its name.
    const std::vector<std::string> races = {
        "0", "1", "2", "-", "LOCKED DIZZY", "LOCKED TOWER", "LOCKED UP", "-", "LOCKED NEON", "LOCKED EXPERT",
        "LOCKED ODD", "-", "LOCKED TOOB", "LOCKED WOBBLY", "LOCKED GLASS", "-", "LOCKED SKY", "LOCKED MASTER",
        "LOCKED IMPOSSIBLE", "-", "BACK"};
    EXPECT_EQ(Ids(trials), races);
    std::vector<std::string> fights = races;
    // Course n stands at entry n + n / 3 because of the spacers: glass is course 11, so 11 + 3 =
    // 14. The rumble list differs from the race list only in the case of this name.
    fights[14] = "LOCKED Glass";
    EXPECT_EQ(Ids(arenas), fights);
    EXPECT_EQ(trials->mEntries[0]->label, "WARM-UP RACE");
    EXPECT_EQ(arenas->mEntries[0]->label, "WARM-UP ARENA");
    EXPECT_EQ(trials->mEntries[0]->image, trials->mPictures[0].get());
    // Open arenas have no picture of their own, while the locked ones below do get the lock sprite
    // in both menus.
    EXPECT_EQ(arenas->mEntries[0]->image, nullptr);
    // The casts give both pointers one type, which the braced list needs before it can be looped
    // over.
    for (const SimpleMenu* menu : {static_cast<SimpleMenu*>(trials), static_cast<SimpleMenu*>(arenas)}) {
        const MenuItem* locked = Item(menu, "LOCKED DIZZY");
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->image, mGame->mSpriteLock);
        EXPECT_EQ(locked->colour.r, 0.65f);
        // The list opens at its top.
        EXPECT_EQ(menu->mScrollOffset, 100);
        EXPECT_TRUE(menu->mScrollable);
    }
    EXPECT_STREQ(trials->mDebugName, "Time Trial Menu");
    EXPECT_STREQ(arenas->mDebugName, "Simple Menu");
    EXPECT_EQ(arenas->mTitle, "");
}

TEST_F(PickerTest, EachCourseFollowsItsOwnUnlockFlag) {
    // The flags are set before the menus are made, because the entries are looked up straight
    // after Add, with no frame run between.
    mGame->mUnlockFlags[kNeonRace] = true;
    mGame->mUnlockFlags[kGlassArena] = true;
    mGame->mUnlockFlags[kImpossibleArena] = true;
    auto* races = Add(new PartyRaceMenu(mGame.get()));
    auto* arenas = Add(new RumbleMenu(mGame.get()));
    EXPECT_NE(Item(races, "6"), nullptr);
    EXPECT_EQ(Item(races, "LOCKED NEON"), nullptr);
    // The arena's glass flag must not open the glass race, just as the race's neon flag must leave
    // the neon arena locked.
    EXPECT_NE(Item(races, "LOCKED GLASS"), nullptr);
    EXPECT_NE(Item(arenas, "LOCKED NEON"), nullptr);
    EXPECT_NE(Item(arenas, "11"), nullptr);
    EXPECT_NE(Item(arenas, "14"), nullptr);
    EXPECT_EQ(Item(races, "6")->image, races->mPictures[6].get());
    EXPECT_EQ(races->mTitle, "CHOOSE A PARTY RACE!");
}

// The picker is "trial" or "party"; the test takes any other word as the rumble menu. The text is
// the whole notice with its line breaks turned into spaces.
struct LockedCase {
    const char* picker;
    const char* id;
    const char* text;
};

// Names the case by its picker and id, so the test's name is the same on every run.
void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.picker << " '" << c.id << "'"; }

class LockedCourseTest : public PickerTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedCourseTest, ALockedCourseIsExplainedAndNotStarted) {
    const LockedCase& c = GetParam();
    // The three watched menus share only SimpleMenu, and that has no started list. Both pointers
    // are filled in the branch so that the checks below can be written once.
    SimpleMenu* menu = nullptr;
    std::vector<int>* started = nullptr;
    const std::string picker = c.picker;
    if (picker == "trial") {
        auto* m = Add(new Watched<TimeTrialMenu>(mGame.get()));
        menu = m;
        started = &m->started;
    } else if (picker == "party") {
        auto* m = Add(new Watched<PartyRaceMenu>(mGame.get()));
        menu = m;
        started = &m->started;
    } else {
        auto* m = Add(new WatchedRumble(mGame.get()));
        menu = m;
        started = &m->started;
    }
    menu->OnButton(c.id);
    OkayDialog* notice = Find<OkayDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->mTitle, "NOT UNLOCKED!");
    EXPECT_EQ(Unwrapped(notice->mText), c.text);
    EXPECT_TRUE(started->empty());
    // The picker has to stay open beneath the notice, so that the player can choose another course
    // once it is closed.
    EXPECT_FALSE(menu->mKill);
}

// The name in the notice is whatever follows the prefix, in the case it was given: "LOCKED Glass"
// yields "Glass ARENA". With no name the text keeps both spaces around the gap, as in "UNLOCK
// ARENA".
INSTANTIATE_TEST_SUITE_P(
    Cases, LockedCourseTest,
    ::testing::Values(
        LockedCase{"trial", "LOCKED DIZZY",
                   "THIS RACE ISN'T UNLOCKED YET!  TO UNLOCK DIZZY RACE, YOU NEED TO REACH IT WHILE PLAYING A "
                   "NORMAL OR FRENZIED TOURNAMENT GAME!"},
        // The prefix is recognised without regard to case.
        LockedCase{"party", "locked SKY",
                   "THIS RACE ISN'T UNLOCKED YET!  TO UNLOCK SKY RACE, YOU NEED TO REACH IT WHILE PLAYING A "
                   "NORMAL OR FRENZIED TOURNAMENT GAME!"},
        LockedCase{"rumble", "LOCKED Glass",
                   "THIS ARENA ISN'T UNLOCKED YET!  TO UNLOCK Glass ARENA, YOU NEED TO FIND THE SECRET UNLOCK "
                   "SPOT IN THE Glass RACE DURING A NORMAL OR FRENZIED TOURNAMENT GAME!"},
        // No name after the prefix: nothing read past the id.
        LockedCase{"rumble", "LOCKED",
                   "THIS ARENA ISN'T UNLOCKED YET!  TO UNLOCK  ARENA, YOU NEED TO FIND THE SECRET UNLOCK "
                   "SPOT IN THE  RACE DURING A NORMAL OR FRENZIED TOURNAMENT GAME!"}));

TEST_F(PickerTest, ATimeTrialStartsItsRaceUnmirrored) {
    mGame->mUnlockFlags[kGlassRace] = true;
    // Starts out as true, so the false expected at the end can only come from the menu clearing
    // it.
    mGame->mMirror = true;
    auto* menu = Add(new Watched<TimeTrialMenu>(mGame.get()));
    menu->OnButton("11");
    EXPECT_EQ(menu->started, std::vector<int>{11});
    EXPECT_TRUE(menu->mKill);
    EXPECT_FALSE(mGame->mMirror);
}

TEST_F(PickerTest, APartyRaceIsTwoPlayerAtNormalAndMirroredByACoin) {
    // The same seed gives the same coin: the menu must toss it exactly once.
    gRandom.Seed(1234);
    // A twin of the global generator with the same seed. Its first Next(2) is the toss the menu
    // must get, so any other draw from gRandom between the seeding and the toss could change the
    // outcome.
    Random coin(1234);
    const bool expected = coin.Next(2) != 0;
    mGame->mTwoPlayer = false;
    mGame->mDifficulty = GameApp::kFrenzied;
    // All three settings begin at the opposite of what is expected, so a menu that left one of
    // them untouched would fail.
    mGame->mMirror = !expected;
    auto* menu = Add(new Watched<PartyRaceMenu>(mGame.get()));
    menu->OnButton("2");
    EXPECT_EQ(menu->started, std::vector<int>{2});
    EXPECT_TRUE(mGame->mTwoPlayer);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);
    EXPECT_EQ(mGame->mMirror, expected);
}

// Choosing a course marks the players of the game it starts as playing;
// the others keep whatever they had.
TEST_F(PickerTest, ACourseChosenMarksItsPlayersAsPlaying) {
    struct Case {
        const char* picker;
        // A function rather than a finished menu, so each picker is made inside the loop, after
        // the records have been reset.
        std::function<SimpleMenu*()> make;
        std::vector<bool> inactive;
    };
    const Case cases[] = {
        {"time trial", [this] { return Add(new Watched<TimeTrialMenu>(mGame.get())); }, {false, true, true, true}},
        {"party race", [this] { return Add(new Watched<PartyRaceMenu>(mGame.get())); }, {false, false, true, true}},
        {"rumble", [this] { return Add(new WatchedRumble(mGame.get())); }, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        // Everyone starts inactive, so a false afterwards was written by the choice. A time trial
        // clears only player 0, the other two games players 0 and 1.
        for (int i = 0; i < GameApp::kPlayerCount; ++i) mGame->Record(i)->mInactive = true;
        c.make()->OnButton("0");
        std::vector<bool> inactive;
        for (int i = 0; i < GameApp::kPlayerCount; ++i) inactive.push_back(mGame->Record(i)->mInactive);
        EXPECT_EQ(inactive, c.inactive) << c.picker;
    }
}

TEST_F(PickerTest, ARumbleStartsTheArenaNumberedFromOne) {
    mGame->mDifficulty = GameApp::kPipsqueak;
    mGame->mRumble = false;
    auto* menu = Add(new WatchedRumble(mGame.get()));
    menu->OnButton("0");
    // The id counts from zero and the arena from one, so "0" starts arena 1.
    EXPECT_EQ(menu->started, std::vector<int>{1});
    EXPECT_TRUE(mGame->mRumble);
    EXPECT_TRUE(mGame->mTwoPlayer);
    EXPECT_EQ(mGame->mDifficulty, GameApp::kNormal);
    EXPECT_TRUE(menu->mKill);
}

TEST_F(PickerTest, AnIdThatIsNoCourseStartsNothing) {
    auto* menu = Add(new Watched<TimeTrialMenu>(mGame.get()));
    // The valid ids run from 0 to 14. These are one past the end, one before the start, a number
    // with a letter after it, and nothing at all.
    for (const char* id : {"15", "-1", "3x", ""}) menu->OnButton(id);
    EXPECT_TRUE(menu->started.empty());
    EXPECT_FALSE(menu->mKill);
}

TEST_F(PickerTest, PreviousLeadsBackToWhereThePickerCameFrom) {
    Add(new TimeTrialMenu(mGame.get()))->OnButton("BACK");
    GameMenu* games = Find<GameMenu>();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(Find<TimeTrialMenu>(), nullptr);
    EXPECT_NE(mGame->mGadgetManager->mModal, games) << "only the title's way into the game menu makes it modal";
    // Each screen reached is closed before the next step. The kill of the party menu further down
    // matters most: the last check looks for an MPMenu again and would otherwise find the one left
    // by the party race.
    games->Kill();

    Add(new PartyRaceMenu(mGame.get()))->OnButton("BACK");
    EXPECT_EQ(Find<PartyRaceMenu>(), nullptr);
    MPMenu* party = Find<MPMenu>();
    ASSERT_NE(party, nullptr);
    party->Kill();

    Add(new RumbleMenu(mGame.get()))->OnButton("BACK");
    EXPECT_EQ(Find<RumbleMenu>(), nullptr);
    EXPECT_NE(Find<MPMenu>(), nullptr);
}

TEST_F(PickerTest, MedalsShowInOrderOnOpenRacesOnly) {
    // The medal records count races from one, so race n has its record at n + 1. The four fields
    // follow the order of the icons: bronze, silver, gold, golden weasel.
    mGame->mMedals[1] = GameApp::MedalRecord{1, 0, 1, 0};  // race 0: bronze and gold
    mGame->mMedals[2] = GameApp::MedalRecord{1, 1, 1, 1};  // race 1: all four
    mGame->mMedals[4] = GameApp::MedalRecord{1, 1, 0, 0};  // race 3, still locked
    auto* menu = Add(new TimeTrialMenu(mGame.get()));
    // A medal not won leaves no gap: {1, 0, 1, 0} gives two icons side by side.
    EXPECT_EQ(Item(menu, "0")->icons, (std::vector<Sprite*>{mGame->mSpriteBronzeIcon, mGame->mSpriteGoldIcon}));
    EXPECT_EQ(Item(menu, "1")->icons,
              (std::vector<Sprite*>{mGame->mSpriteBronzeIcon, mGame->mSpriteSilverIcon, mGame->mSpriteGoldIcon,
                                    mGame->mSpriteGoldenweaselIcon}));
    EXPECT_TRUE(Item(menu, "2")->icons.empty());
    // Race 3 has two medals on record, yet its locked entry must not show them.
    EXPECT_TRUE(Item(menu, "LOCKED DIZZY")->icons.empty());
}

TEST_F(PickerTest, ThePartyRaceOpensFromThePartyMenuAndDrawsItsPage) {
    // With this flag set, course 3 appears under its plain id instead of the locked one, which
    // shows that the menu opened by the button reads the flags too.
    mGame->mUnlockFlags[kDizzyRace] = true;
    mGame->mControllerCode[1] = 0;
    auto* party = Add(new MPMenu(mGame.get()));
    party->OnButton("2PRACE");
    PartyRaceMenu* races = Find<PartyRaceMenu>();
    ASSERT_NE(races, nullptr);
    EXPECT_NE(Item(races, "3"), nullptr);
    // The pages draw over the whole screen with the menu on top.
    RunFor(100);
    EXPECT_FALSE(Device()->Draws().empty());
}

}  // namespace
