/*
 * Shows the tournament between races: a scrolling column of race pictures, the next race, the
 * score and the time pool. Opening it saves the run and unlocks the race reached. PLAY only sets
 * mPlaying; Update then fades to white, kills the hub and calls NextRace. BACK saves and opens a
 * dialog, and OnAnswer leads on to the main menu; a won run deletes its save and goes there
 * directly. Rollback changes the run and replaces the hub with a new one. The column's scroll is
 * kept in the run, so the next hub starts where this one stood.
 */
#include "game/screens/TourneyMenu.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundSystem.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/DebugLog.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/RaceDescriptions.h"
#include "game/screens/RankTables.h"
#include "game/screens/RollbackDialog.h"
#include "game/screens/SaveTourneyDialog.h"
#include "platform/Paths.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kPlayColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kGrey(0.75f, 0.75f, 0.75f, 1.0f);
const Color kRollColour(1.0f, 0.75f, 0.75f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

constexpr uint32_t kBackdrop = 0xFF7F7FFFu;
constexpr const char* kSong = "TOURNAMENT";
constexpr int kRows = Tournament::kRaceCount;
// The column keeps the next race's row between these tops.
constexpr int kViewTop = 22;
constexpr int kViewBottom = 325;

// A null id matches nothing, and case is ignored.
bool Is(const char* id, const char* name) { return id && strcasecmp(id, name) == 0; }

// A race time as the hub writes it: whole seconds right-aligned at x,
// tenths just right of them, lower down in the smaller font.
void DrawPoolTime(Font* big, Font* small, int32_t time, int x, int y, int tenthsY) {
    char seconds[16];
    char tenths[16];
    // Times count hundredths: 12345 prints as "123" and ".4", the last digit being cut off, not
    // rounded.
    std::snprintf(seconds, sizeof seconds, "%d", int(time / 100));
    std::snprintf(tenths, sizeof tenths, ".%.1d", int((time / 10) % 10));
    if (big) big->DrawShadowedRight(seconds, x, y, 3, 3, kWhite, kBlack);
    if (small) small->DrawShadowed(tenths, x + 1, tenthsY, 3, 3, kWhite, kBlack);
}

}  // namespace

TourneyMenu::TourneyMenu(GameApp* game, bool startMusic) : SimpleMenu(game) {
    mDebugName = kDebugName;
    mBlink.mPeriod = kBlinkPeriod;
    if (game && game->mSound) game->mSound->StopAll();
    // A press still held from the screen before is not taken here.
    if (game)
        for (int32_t& latch : game->mPauseLatch) latch = GameApp::kPauseLatch;
    Tournament* run = Run();
    PlayerRecord* player = game ? game->Record(0) : nullptr;
    // Run() gives null without a game, so a run here means that game can be used untested. A won
    // run shows its rank and gets no PLAY or ROLLBACK entry, only MAIN MENU.
    if (run && run->mWon) {
        mRank = RankOf(player ? player->mScore : 0.0f);
        if (game->mGraphics) mRankPicture = std::make_unique<Sprite>(game->mGraphics, RankPictureFile(mRank).c_str());
    } else {
        AddEntries();
    }
    AddItem("MAIN MENU", "BACK", kPlayColour);
    if (startMusic && game && game->mMenuMusic) game->mMenuMusic->FadeInSong(kSong, 2.0f, true);
    if (run) {
        mScroll = run->mHubScroll;
        if (Font* font = game->mFontShowcardgothic14)
            mDescription = font->WordWrap(RaceDescription(run->mRaceNumber), kDescriptionWidth);
        else
            mDescription = RaceDescription(run->mRaceNumber);
    }
    SaveRun();
    UnlockReachedRace();
}

TourneyMenu::~TourneyMenu() = default;

// Looked up afresh on each call and null without a game or a run, so callers test it before use.
Tournament* TourneyMenu::Run() const { return mGame ? mGame->mRun : nullptr; }

void TourneyMenu::AddEntries() {
    Tournament* run = Run();
    const bool lost = run && run->mLost;
    // PLAY stays selectable after a loss; OnButton then answers with a dialog in place of a race.
    AddItem("PLAY!", "PLAY", lost ? kGrey : kPlayColour);
    // Rolling back needs an earlier race or a loss to undo. Otherwise the grey entry carries an id
    // that OnButton does not act on.
    if (run && (run->mRaceNumber >= 1 || run->mLost))
        AddItem("ROLLBACK         ", "ROLL", kRollColour);
    else
        AddItem("ROLLBACK         ", "RXLL", kGrey);
    AddSpacer(30);
}

// A save that cannot be written leaves the old file whole and the run goes
// on; the log says so.
void TourneyMenu::SaveRun() {
    Tournament* run = Run();
    if (!run) return;
    if (run->Save(kSaveFile)) {
        mSaveFailed = false;
        return;
    }
    mSaveFailed = true;
    gDebugLog.Print("TourneyMenu: the tournament could not be saved to %s; playing on", kSaveFile);
}

void TourneyMenu::UnlockReachedRace() {
    Tournament* run = Run();
    if (!run || !mGame || mGame->mDifficulty == GameApp::kPipsqueak) return;
    const int flag = UnlockFlagOfRace(run->mRaceNumber);
    if (flag < 0 || flag >= GameApp::kUnlockFlagCount) return;
    // The old value is kept because only the first unlocking is shown and heard; opening the hub
    // again at the same race finds the flag set and returns quietly.
    const bool before = mGame->mUnlockFlags[flag];
    mGame->mUnlockFlags[flag] = true;
    mUnlockPhase = kGrow;
    mUnlockScale = 0.0f;
    mUnlockAngle = 0.0f;
    if (before) return;
    mUnlockShown = true;
    if (mGame->mSoundUnlock) mGame->mSoundUnlock->Play(1.0f);
}

int TourneyMenu::UnlockFlagOfRace(int32_t raceNumber) {
    // Races 4 (Dizzy) to 15 (Impossible) open for the time trials when a
    // tournament reaches them.
    static constexpr int kFlags[Tournament::kRaceCount] = {-1, -1, -1, 1, 2, 3, 19, 4, 5, 6, 7, 20, 8, 9, 21};
    // A run past its last race has the number kRaceCount, which lies outside the table, so it
    // gives -1 like the races that unlock nothing. Number 3 gives flag 1.
    if (raceNumber < 0 || raceNumber >= Tournament::kRaceCount) return -1;
    return kFlags[raceNumber];
}

// ---------------------------------------------------------------------------
// Entries

void TourneyMenu::OnButton(const char* id) {
    // The hub is fading out to the race: a dialog opened now would outlive
    // the hub that owns it.
    if (mPlaying || mKill || !mGame) return;
    Tournament* run = Run();
    if (Is(id, "PLAY")) {
        if (!run) return;
        if (run->mLost) {
            if (mGame->mGadgetManager)
                mGame->mGadgetManager->Add(new OkayDialog(
                    mGame, "LOST TOURNAMENT",
                    "YOU HAVE LOST THE TOURNAMENT.  IN ORDER TO RESUME, YOU NEED TO SELECT 'ROLLBACK' ON THE MENU!",
                    600));
            return;
        }
        // Both ways out of the hub store the scroll before anything else happens; here the flag
        // set next also makes OnButton ignore further choices during the fade.
        run->mHubScroll = mScroll;
        mPlaying = true;
        if (mGame->mMenuMusic) mGame->mMenuMusic->FadeOut(0.5f);
        return;
    }
    if (Is(id, "ROLL")) {
        // The same condition as in AddEntries.
        if (run && (run->mRaceNumber >= 1 || run->mLost) && mGame->mGadgetManager)
            mGame->mGadgetManager->Add(new RollbackDialog(mGame, this));
        return;
    }
    if (!Is(id, "BACK")) return;
    if (run) run->mHubScroll = mScroll;
    if (mGame->mMenuMusic) mGame->mMenuMusic->FadeOut(3.0f);
    if (mGame->mGameMusic) mGame->mGameMusic->FadeOut(2.0f);
    if (run && run->mWon) {
        if (mGame->mMenuMusic) mGame->mMenuMusic->Stop();
        if (mGame->mGameMusic) mGame->mGameMusic->Stop();
        // A finished run leaves no save to continue. With no dialog to wait for, OnAnswer is
        // called directly; it does not look at its argument.
        DeleteSave();
        OnAnswer(nullptr);
        return;
    }
    // The save comes after the scroll was stored.
    SaveRun();
    if (!mGame->mGadgetManager) return;
    auto* dialog = new SaveTourneyDialog(mGame, "TOURNAMENT",
                                         "YOUR TOURNAMENT GAME HAS BEEN SAVED SO THAT YOU CAN CONTINUE IT LATER", this, 400);
    mGame->mGadgetManager->Add(dialog);
    dialog->SetFocus(true);
}

void TourneyMenu::OnAnswer(const char*) {
    // A hub already killed ignores a further answer, so the main menu is opened once.
    if (mKill) return;
    Kill();
    if (!mGame) return;
    if (Graphics* graphics = mGame->mGraphics) {
        // Mirroring goes off before the culling is set, because the counter-clockwise mode belongs
        // to the unmirrored view, as at the end of Draw.
        graphics->mMirror = false;
        graphics->RefreshCullMode();
        graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
    }
    mGame->ShowTitle(false);
    mGame->ShowMainMenu();
}

// A lost run only has its loss cleared and stays at the same race; any other goes back one, but
// not below 0. Lost at number 5 it stays at 5, otherwise it goes to 4. Either way the run is
// disqualified.
void TourneyMenu::RollBackRun(Tournament& run) {
    if (run.mLost)
        run.mLost = false;
    else if (run.mRaceNumber > 0)
        --run.mRaceNumber;
    run.mDisqualified = true;
}

void TourneyMenu::Rollback() {
    if (Tournament* run = Run()) RollBackRun(*run);
    Kill();
    // The new hub's constructor rebuilds the entries and the description for the changed run and
    // saves it.
    if (mGame && mGame->mGadgetManager) mGame->mGadgetManager->Add(new TourneyMenu(mGame, true));
}

void TourneyMenu::RestoreSnapshot(GameApp* game, int index) {
    PlayerRecord* player = game ? game->Record(0) : nullptr;
    Tournament* run = game ? game->mRun : nullptr;
    if (!player || !run) return;
    // Entry index + 1 holds the state after the race in row index, the same shift DrawDoneMarks
    // uses: index 3 reads entry 4. When that is no race number, time and score go back to zero.
    const int race = index + 1;
    player->mTime = Tournament::IsRaceNumber(race) ? run->mTimeAfter[race] : 0;
    player->mScore = Tournament::IsRaceNumber(race) ? float(run->mScoreAfter[race]) : 0.0f;
}

void TourneyMenu::RestoreSnapshot(int index) { RestoreSnapshot(mGame, index); }

// True only when a file was really removed; a missing save gives false. The path cache is dropped
// in both cases.
bool TourneyMenu::DeleteSave() {
    platform::PathResolver& paths = platform::PathResolver::Instance();
    const std::string path = platform::PathResolver::ResolveBelow(paths.UserRoot(), kSaveFile);
    if (path.empty()) return false;
    const bool removed = std::remove(path.c_str()) == 0;
    paths.InvalidateCache();
    return removed;
}

// ---------------------------------------------------------------------------
// Each step

void TourneyMenu::Update() {
    mBlink.Tick();
    UpdateUnlock();
    // A full round of the three pictures takes about 150 steps, 50 for each.
    mWumblerFrame += 0.02f;
    if (mWumblerFrame >= 3.0f) mWumblerFrame -= 3.0f;
    // From PLAY on, the base menu is no longer updated. The fade fills in about 50 steps; the
    // mKill test keeps NextRace from being called again once the hub is killed.
    if (!mPlaying) SimpleMenu::Update();
    if (mPlaying && !mKill) {
        mFade += 0.02f;
        if (mFade >= 1.0f) {
            Kill();
            if (Tournament* run = Run()) run->NextRace(false);
            return;
        }
    }
    KeepNextRaceInView();
}

void TourneyMenu::UpdateUnlock() {
    if (!mUnlockShown) return;
    switch (mUnlockPhase) {
        case kGrow:
            // Growth is by multiplication, so a scale of 0 would stay 0 without this start value.
            // From 0.05 it passes 1 after 22 steps.
            if (mUnlockScale == 0.0f) mUnlockScale = 0.05f;
            mUnlockScale *= 1.15f;
            mUnlockAngle += 18.0f;
            if (mUnlockScale >= 1.0f) {
                mUnlockScale = 1.0f;
                mUnlockHold = kUnlockHold;
                mUnlockPhase = kHold;
            }
            break;
        case kHold:
            if (--mUnlockHold <= 0) mUnlockPhase = kShrink;
            break;
        case kShrink:
            mUnlockScale *= 0.7f;
            mUnlockAngle -= 10.0f;
            // Shrinking by 0.7 a step goes below this limit after 9 steps, at about 0.04; the sign
            // is then switched off.
            if (mUnlockScale < 0.05f) {
                mUnlockScale = 0.0f;
                mUnlockShown = false;
                mUnlockPhase = kUnlockDone;
            }
            break;
        default: mUnlockShown = false; break;
    }
}

void TourneyMenu::KeepNextRaceInView() {
    Tournament* run = Run();
    if (!run) return;
    // A finished run has no row of its own, so the clamp holds the last one in view. The top is
    // taken once, before the loop, so an update moves the scroll by 3 or not at all, and a distant
    // row slides in over many updates.
    const int32_t top = RowTop(std::clamp(run->mRaceNumber, 0, kRows - 1), mScroll);
    for (int i = 0; i < 3; ++i) {
        if (top > kViewBottom) ++mScroll;
        if (top < kViewTop) --mScroll;
    }
}

// ---------------------------------------------------------------------------
// Drawing

void TourneyMenu::Draw(Graphics* graphics) {
    if (!graphics || !mGame) return;
    Tournament* run = Run();
    // The upper limit is kRows, not kRows - 1, so that a finished run can count every row as done.
    // Code that needs a real row limits it again.
    const int32_t next = run ? std::clamp(run->mRaceNumber, 0, kRows) : 0;
    const bool won = run && run->mWon;
    const bool lost = run && run->mLost;
    // Culling is off for the whole hub; the last statement sets it again to suit the mirror
    // setting, so an early return added in between would leave it off.
    graphics->SetCullMode(platform::CullMode::None, true);
    graphics->Clear(kBackdrop);
    if (Sprite* backdrop = mGame->mSpriteLoaderbkg)
        backdrop->DrawStretched(Rect(0, 0, 660, 600), Rect(1, 0, 0, 1), Color(1.0f, 1.0f, 1.0f, 0.26f));
    const Color band(1.0f, 1.0f, 0.0f, 0.72f);
    graphics->FillRect(0, 0, 167, 600, band);
    graphics->FillRect(660, 0, 140, 600, band);
    DrawColumn(graphics);
    // Four bars form a blinking frame, 138 pixels each way, around the next race, but only while
    // there is a race to play.
    if (mBlink.mOn && !lost && !won && next < kRows) {
        const int y = RowTop(next, mScroll);
        graphics->FillRect(117, y - 5, 10, 138, kGreen);
        graphics->FillRect(117, y - 5, 138, 10, kGreen);
        graphics->FillRect(245, y - 5, 10, 138, kGreen);
        graphics->FillRect(117, y + 123, 138, 10, kGreen);
    }
    const int nextTop = RowTop(std::min(next, kRows - 1), mScroll);
    if (mUnlockShown && mGame->mSpriteUnlock)
        mGame->mSpriteUnlock->DrawRotated(250.0f, float(nextTop + 44), mUnlockAngle, mUnlockScale, kWhite);
    if (lost && !won && mGame->mSpriteLost) mGame->mSpriteLost->DrawCentered(196.0f, float(nextTop + 64), kWhite);
    DrawDoneMarks(next);

    // Clamping keeps the edges of the pictures from blending with their opposite edges, which
    // matters for images drawn in pieces; wrapping returns before the score panel.
    graphics->SetTextureClamp();
    if (Sprite* loader = mGame->mSpriteLoader) loader->DrawCentered(72.0f, 82.0f, kWhite);
    if (mGame->mMirror && mGame->mSpriteMirror) mGame->mSpriteMirror->DrawInRect(Rect(8, 318, 128, 158), kWhite);
    if (Sprite* tournament = mGame->mSpriteTournament) {
        tournament->DrawStretched(Rect(0, 125, 128, 256), Rect(0.5f, 0, 1, 1), kWhite);
        tournament->DrawStretched(Rect(0, 315, 128, 256), Rect(0, 0, 0.5f, 1), kWhite);
    }
    if (won)
        DrawWonView();
    else
        DrawNextRace();
    graphics->SetTextureWrap();
    DrawScorePanel(next);
    if (run && run->mDisqualified)
        if (Font* font = mGame->mFontShowcardgothic14)
            font->DrawShadowedCentered("DISQUALIFIED", 384, 570, 2, 2, kRed, kBlack);
    // The menu goes over the hub's own pictures, and the white fade covers both.
    SimpleMenu::Draw(graphics);
    if (mFade != 0.0f) graphics->FillRect(0, 0, 800, 600, Color(1.0f, 1.0f, 1.0f, mFade));
    graphics->SetCullMode(graphics->mMirror ? platform::CullMode::Clockwise : platform::CullMode::CounterClockwise,
                          true);
}

void TourneyMenu::DrawColumn(Graphics* graphics) const {
    for (int k = 0; k < kRows; ++k) {
        const int y = RowTop(k, mScroll);
        // The black square lies 5 pixels right of and below the picture's corner and serves as its
        // shadow.
        graphics->FillRect(127, y + 5, 128, 128, kBlack);
        if (Sprite* picture = mGame->mSpriteTourney[k]) picture->Draw(122.0f, float(y), kWhite);
    }
}

void TourneyMenu::DrawDoneMarks(int32_t next) const {
    Tournament* run = Run();
    if (!run) return;
    // Rows before the next race are done, and a win adds the last one. With next at kRows - 1 a
    // win marks all rows; with next already at kRows the limit stops it going past the end.
    const int done = std::min(int(next) + (run->mWon ? 1 : 0), kRows);
    Font* big = mGame->mFontShowcardgothic28;
    Font* middle = mGame->mFontShowcardgothic16;
    for (int i = 0; i < done; ++i) {
        const int t = RowTop(i, mScroll) + 30;
        if (Sprite* burst = mGame->mSpriteBurst) {
            burst->DrawCentered(252.0f, float(t + 20), kBlack);
            burst->DrawCentered(247.0f, float(t + 15), kWhite);
        }
        // The first row shows a word in place of a time; row 1 is the first to print one, from
        // entry 2.
        if (i == 0) {
            if (middle) middle->DrawShadowedCentered("DONE!", 247, t, 3, 3, kWhite, kBlack);
            continue;
        }
        DrawPoolTime(big, middle, run->mTimeAfter[i + 1], 257, t - 15, t);
    }
}

void TourneyMenu::DrawNextRace() const {
    Tournament* run = Run();
    Font* big = mGame->mFontShowcardgothic28;
    if (big) {
        big->DrawShadowed("NEXT UP:", 320, 10, 2, 2, kWhite, kBlack);
        big->DrawShadowed(run ? run->RaceTitle() : "", 315, 46, 2, 2, kWhite, kBlack);
    }
    // The constructor wrapped the text with this same font, so changing the font here alone would
    // spoil the line breaks.
    if (Font* small = mGame->mFontShowcardgothic14) small->DrawShadowed(mDescription.c_str(), 320, 100, 2, 2, kWhite, kBlack);
}

void TourneyMenu::DrawWonView() const {
    if (Sprite* winner = mGame->mSpriteWinner) winner->DrawInRect(Rect(276, 15, 458, 303), kWhite);
    Sprite* wumblers[3] = {mGame->mSpriteWumby1, mGame->mSpriteWumby2, mGame->mSpriteWumby3};
    // The frame counter stays below 3, and cutting off its fraction picks picture 0, 1 or 2.
    if (Sprite* wumbler = wumblers[std::clamp(int(mWumblerFrame), 0, 2)]) wumbler->DrawCentered(401.0f, 95.0f, kWhite);
    if (mRankPicture) mRankPicture->Draw(534.0f, 271.0f, kWhite);
    if (Font* small = mGame->mFontShowcardgothic14) {
        small->DrawShadowedCentered("FINAL RANKING BY SCORE:", 662, 240, 2, 2, kWhite, kBlack);
        if (mBlink.mOn) small->DrawShadowedCentered(RankTitles[mRank], 662, 260, 2, 2, kWhite, kBlack);
    }
}

void TourneyMenu::DrawScorePanel(int32_t next) const {
    Tournament* run = Run();
    PlayerRecord* player = mGame->Record(0);
    if (Sprite* blot = mGame->mSpriteTimerblot) blot->DrawInRect(Rect(316, 447, 172, 128), Color(0.75f, 0.75f, 1.0f, 1.0f));
    Font* small = mGame->mFontShowcardgothic14;
    char score[32];
    // The fraction is dropped and the number padded to six digits: 1234.7 prints as 001234.
    std::snprintf(score, sizeof score, "%.6d", player ? int(player->mScore) : 0);
    // A won run shows only the score, set lower on the blot because there is no time pool beneath
    // it.
    if (run && run->mWon) {
        if (small) {
            small->DrawShadowed("YOUR SCORE:", 344, 485, 2, 2, kWhite, kBlack);
            small->DrawShadowed(score, 344, 501, 2, 2, kWhite, kBlack);
        }
        return;
    }
    if (small) {
        small->DrawShadowed("YOUR SCORE:", 329, 455, 2, 2, kWhite, kBlack);
        small->DrawShadowed(score, 329, 471, 2, 2, kWhite, kBlack);
        small->DrawShadowed("TIME POOL:", 328, 502, 2, 2, kWhite, kBlack);
    }
    // The pool is only the run's from the second race on.
    const int32_t pool = next > 1 && player ? player->mTime : 0;
    DrawPoolTime(mGame->mFontShowcardgothic28, mGame->mFontShowcardgothic16, pool, 402, 521, 536);
}
