/*
 * Steps a game from one board to the next. NextRace kills the current board, then either opens the
 * hub or builds the next race, hands it to Play and starts the race clock; an arena run turns
 * aside to NextArena. mRaceNumber steers all of it: it picks the board, indexes the time and score
 * snapshots, and is stepped back when a race must be offered again. Failed builds end in
 * BoardMissing. The save code packs the run, the game's mirror flag and difficulty and player 1's
 * figures into a fixed layout, and checks a whole file before any of it reaches the run.
 */
#include "game/core/Tournament.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/app/GadgetManager.h"
#include "framework/util/DebugLog.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/RumbleBoard.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CourseFactory.h"
#include "game/screens/TourneyMenu.h"
#include "platform/Paths.h"

// Race n is entry n - 1. The digits in the class names are not race numbers: race 2 is
// BoardLevelCascade, and race 10 is BoardLevel8, ahead of BoardLevel7.
const char* const Tournament::kRaceOrder[kRaceCount] = {
    "BoardLevel1", "BoardLevelCascade", "BoardLevel2", "BoardLevel3",     "BoardLevel4",
    "BoardLevelUp", "BoardLevelDark",   "BoardLevel5", "BoardLevel6",     "BoardLevel8",
    "BoardLevel7", "BoardLevelGlass",   "BoardLevel9", "BoardLevel10",    "BoardLevelImpossible",
};

// Arena n is entry n - 1. The arena table's rows carry the same class names in the same order, so
// a reordering has to be made in both.
const char* const Tournament::kArenaOrder[kArenaCount] = {
    "RumbleBoardWarmUp", "RumbleBoardBeginner", "RumbleBoardIntermediate", "RumbleBoardDizzy",
    "RumbleBoardTower",  "RumbleBoardUp",       "RumbleBoardNeon",         "RumbleBoardExpert",
    "RumbleBoardOdd",    "RumbleBoardToob",     "RumbleBoardWobbly",       "RumbleBoardGlass",
    "RumbleBoardSky",    "RumbleBoardMaster",   "RumbleBoardImpossible",
};

// Indexed by the races already begun, so entry 0 names race 1 and entry 14 names race 15. The
// extra last entry also answers for numbers outside the range.
const char* const Tournament::kRaceTitles[kRaceCount + 1] = {
    "WARM-UP RACE", "BEGINNER RACE", "INTERMEDIATE RACE", "DIZZY RACE", "TOWER RACE", "UP RACE",
    "NEON RACE",    "EXPERT RACE",   "ODD RACE",          "TOOB RACE",  "WOBBLY RACE", "GLASS RACE",
    "SKY RACE",     "MASTER RACE",   "IMPOSSIBLE RACE",   "YOU FOUND A BUG RACE",
};

namespace {

// Truncation toward zero that holds what a damaged save or race file can
// put in a float (no number, or one past the int range) to a whole number.
int32_t TruncToInt(float x) {
    // Only a NaN differs from itself.
    if (!(x == x)) return 0;
    // 2147483520 is the last float below 2^31. Casting a float outside the int range is undefined,
    // so both ends are clamped before the cast; in between, 12.9 gives 12 and -12.9 gives -12.
    if (x >= 2147483520.0f) return INT32_MAX;
    if (x <= -2147483648.0f) return INT32_MIN;
    return int32_t(x);
}

}  // namespace

// ---------------------------------------------------------------------------
// What the run does with a board: the few calls it makes on one it built.

namespace {

// A board that ended itself may be gone already: only one the gadget
// manager still lists is told to go.
void KillBoard(GameApp* app, Board* board) {
    if (board && app->mGadgetManager && app->mGadgetManager->Contains(board)) board->Kill();
}

}  // namespace

// The pointer looks into the board's own title, so it must not be kept past the board's life or a
// change of its title.
const char* Tournament::BoardTitle(const Board* board) { return board ? board->mTitle.c_str() : ""; }

// The board joins the gadget manager once its course is loaded and its
// balls are placed.
void Tournament::Play(Board* board) {
    // Set before Load, so the run already knows its board while the course is loading.
    mBoard = board;
    board->Load();
    mApp->mGadgetManager->Add(board);
}

// The hub of the tournament: the list of races, with the next one to play.
void Tournament::OpenHub(bool startMusic) { mApp->mGadgetManager->Add(new TourneyMenu(mApp, startMusic)); }

// ---------------------------------------------------------------------------

Tournament::Tournament(GameApp* app, bool twoPlayer) : mApp(app), mTwoPlayer(twoPlayer) {
    // All records are reset, even for one player, just as StartRaceClock later writes to all of
    // them.
    for (int i = 0; i < GameApp::kPlayerCount; ++i) app->Record(i)->ResetForNewRun();
}

Tournament::~Tournament() {
    if (mBoard) KillBoard(mApp, mBoard);
    mBoard = nullptr;
}

const char* Tournament::RaceTitleOf(int32_t raceNumber) {
    if (raceNumber < 0 || raceNumber > kRaceCount) return kRaceTitles[kRaceCount];
    return kRaceTitles[raceNumber];
}

void Tournament::NextRace(bool showHub) {
    if (mBoard) KillBoard(mApp, mBoard);
    mBoard = nullptr;
    // An arena run has no hub between boards, so showHub makes no difference to it.
    if (mApp->mRumble) {
        NextArena();
        return;
    }
    PlayerRecord& player1 = *mApp->Record(0);
    if (showHub) {
        // Before the first race the number is 0 and there is no result to store; after race 3 the
        // figures go to index 3.
        if (IsRaceNumber(mRaceNumber)) {
            mTimeAfter[mRaceNumber] = player1.mTime;
            mScoreAfter[mRaceNumber] = TruncToInt(player1.mScore);
        }
        OpenHub(true);
        return;
    }
    // The snapshots are stored at the new race number, so one past the last
    // race is never begun.
    const int32_t next = mRaceNumber + 1;
    if (!IsRaceNumber(next)) {
        BoardMissing(next, "(no such race)");
        return;
    }
    // Raised before the build, because BoardMissing takes the number back only if it equals the
    // race that failed.
    mRaceNumber = next;
    Board* board = CreateRaceBoard(mRaceNumber);
    if (!board) {
        BoardMissing(mRaceNumber, kRaceOrder[mRaceNumber - 1]);
        return;
    }
    // Kept until the race ends and the hub stores them again; a race that
    // could not be built keeps the snapshots it had.
    mTimeAfter[mRaceNumber] = player1.mTime;
    mScoreAfter[mRaceNumber] = TruncToInt(player1.mScore);
    mUnbuiltRace = 0;
    Play(board);
    // A reference into the board, so the clock raises the par and weasel times the board itself
    // holds, not copies of them.
    RaceData& times = board->mRaceData;
    StartRaceClock(times.mTime, times.mPar, times.mWeasel, BoardTitle(board));
}

void Tournament::StartRaceClock(int32_t allowance, int32_t& par, int32_t& weasel, const char* title) {
    // Held below the int range so the allowance cannot wrap.
    int32_t v = std::min(allowance, INT32_MAX - 1000);
    // The bonus starts afresh at race 2, so race 1 adds nothing to later ones. On Normal, races 2,
    // 3 and 4 played straight through bring it to 500, 1000 and 1500.
    if (mRaceNumber == 2) mBonus = 0.0f;
    if (!mTimeTrial) {
        switch (mApp->mDifficulty) {
            case GameApp::kPipsqueak:
                mBonus += 1000.0f;
                v += 1000;
                break;
            case GameApp::kNormal:
                mBonus += 500.0f;
                v += 500;
                break;
            default: break;
        }
        // These two grow by the whole running bonus, while v grew only by this race's step: in
        // race 4 on Normal, 1500 against 500.
        weasel = TruncToInt(float(weasel) + mBonus);
        par = TruncToInt(float(par) + mBonus);
    }
    for (int i = 0; i < GameApp::kPlayerCount; ++i) {
        PlayerRecord& record = *mApp->Record(i);
        if (mTimeTrial) {
            record.mTime = 0;
            record.mPendingTime = 0;
        } else if (mRaceNumber <= 2) {
            // Races 1 and 2 set the clock outright, so time left from race 1 is not carried into
            // race 2.
            record.mTime = v;
            record.mPendingTime = 0;
        } else {
            // The race-time popup adds it to what was left of the last race.
            record.mPendingTime = v;
        }
        // The record counts races from 0, the run from 1.
        record.mRaceIndex = mRaceNumber - 1;
        record.mRaceLabel = title ? title : "";
    }
}

// Plays the arena mRaceNumber already names; unlike NextRace it neither advances the number nor
// starts a race clock. The kill is for direct calls, since NextRace has cleared mBoard before
// coming here.
void Tournament::NextArena() {
    if (mBoard) KillBoard(mApp, mBoard);
    mBoard = nullptr;
    if (mRaceNumber < 1 || mRaceNumber > kArenaCount) {
        BoardMissing(mRaceNumber, "(no such arena)");
        return;
    }
    Board* arena = CreateArenaBoard(mRaceNumber);
    if (!arena) {
        BoardMissing(mRaceNumber, kArenaOrder[mRaceNumber - 1]);
        return;
    }
    mUnbuiltRace = 0;
    Play(arena);
}

// A race that could not be built was not run: a tournament goes back to
// the hub of that race; any other run ends and the menus come back.
void Tournament::BoardMissing(int32_t number, const char* className) {
    gDebugLog.Print("Tournament: no board could be built for %s %d (%s)", mApp->mRumble ? "arena" : "race", int(number),
                    className);
    mUnbuiltRace = number;
    if (!mApp->mRumble && !mTimeTrial) {
        // If race 4 fails, the number drops to 3, so the hub names race 4 and NextRace tries it
        // again. A request for race 16 never raised the number, so 15 stays.
        if (IsRaceNumber(number) && mRaceNumber == number) --mRaceNumber;
        OpenHub(false);
        return;
    }
    // The lambda runs later and captures only the app pointer, so it does not need this run to be
    // alive by then.
    GameApp* app = mApp;
    app->RunAfterGadgetPass([app] {
        app->EndGame(true);
        app->ShowTitle(false);
        app->ShowMainMenu();
    });
}

// Steps back so that the next NextRace(false) lands on the same race: lost in race 5, the number
// becomes 4, the hub shows "TOWER RACE" and 5 is built again.
void Tournament::RetryRace() {
    mLost = true;
    if (mRaceNumber > 0) --mRaceNumber;
    OpenHub(false);
}

// ---------------------------------------------------------------------------
// The save file

namespace {

// Low byte first whatever the host's byte order: 258 is stored as 2, 1, 0, 0. The caller must
// leave four bytes from at.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Stores the bit pattern, so the float comes back exactly as it was.
void PutFloat(std::vector<uint8_t>& bytes, size_t at, float value) { PutInt(bytes, at, std::bit_cast<int32_t>(value)); }

int32_t GetInt(const uint8_t* bytes, size_t at) {
    uint32_t v = 0;
    // Each byte is widened to unsigned before the shift, so a high byte of 128 or more cannot
    // overflow a signed int.
    for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[at + size_t(i)]) << (8 * i);
    return int32_t(v);
}

float GetFloat(const uint8_t* bytes, size_t at) { return std::bit_cast<float>(GetInt(bytes, at)); }

// A refused byte leaves out untouched.
bool GetFlag(const uint8_t* bytes, size_t at, bool& out) {
    if (bytes[at] > 1) return false;
    out = bytes[at] == 1;
    return true;
}

}  // namespace

std::vector<uint8_t> Tournament::EncodeSave(const SavedRun& run) {
    using L = SaveLayout;
    std::vector<uint8_t> bytes(kSaveSize, 0);
    PutInt(bytes, L::kRaceNumber, run.raceNumber);
    PutFloat(bytes, L::kBonus, run.bonus);
    for (int32_t n = 1; n <= kRaceCount; ++n) {
        // Entry n sits at slot n - 1: time 15 starts at 8 + 14 * 4 = 64 and ends at 67, right
        // before the scores at 68.
        PutInt(bytes, L::kTimeAfter + size_t(n - 1) * 4, run.timeAfter[n]);
        PutInt(bytes, L::kScoreAfter + size_t(n - 1) * 4, run.scoreAfter[n]);
    }
    PutInt(bytes, L::kHubScroll, run.hubScroll);
    bytes[L::kDisqualified] = run.disqualified ? 1 : 0;
    bytes[L::kLost] = run.lost ? 1 : 0;
    bytes[L::kMirror] = run.mirror ? 1 : 0;
    PutInt(bytes, L::kDifficulty, run.difficulty);
    PutInt(bytes, L::kPlayerTime, run.playerTime);
    PutFloat(bytes, L::kPlayerScore, run.playerScore);
    PutInt(bytes, L::kPlayerFalls, run.playerFalls);
    return bytes;
}

bool Tournament::DecodeSave(const uint8_t* bytes, size_t size, SavedRun& out) {
    using L = SaveLayout;
    // The exact length is checked first; every fixed offset read below relies on it.
    if (!bytes || size != kSaveSize) return false;
    // Fields gather in a local and reach out only at the end, so a refusal halfway leaves the
    // caller's data as it was.
    SavedRun run;
    run.raceNumber = GetInt(bytes, L::kRaceNumber);
    // The hub offers the race after this one, so 15 (all run) is no save.
    if (run.raceNumber < 0 || run.raceNumber >= kRaceCount) return false;
    // Bonus, times, scores and falls are taken unchecked, even a NaN; TruncToInt copes with the
    // floats when the run later rounds them.
    run.bonus = GetFloat(bytes, L::kBonus);
    for (int32_t n = 1; n <= kRaceCount; ++n) {
        run.timeAfter[n] = GetInt(bytes, L::kTimeAfter + size_t(n - 1) * 4);
        run.scoreAfter[n] = GetInt(bytes, L::kScoreAfter + size_t(n - 1) * 4);
    }
    run.hubScroll = GetInt(bytes, L::kHubScroll);
    if (!GetFlag(bytes, L::kDisqualified, run.disqualified) || !GetFlag(bytes, L::kLost, run.lost) ||
        !GetFlag(bytes, L::kMirror, run.mirror))
        return false;
    run.difficulty = GetInt(bytes, L::kDifficulty);
    // Relies on kPipsqueak being the lowest difficulty value and kFrenzied the highest.
    if (run.difficulty < GameApp::kPipsqueak || run.difficulty > GameApp::kFrenzied) return false;
    run.playerTime = GetInt(bytes, L::kPlayerTime);
    run.playerScore = GetFloat(bytes, L::kPlayerScore);
    run.playerFalls = GetInt(bytes, L::kPlayerFalls);
    out = run;
    return true;
}

std::vector<uint8_t> Tournament::SaveBytes() const {
    SavedRun run;
    run.raceNumber = mRaceNumber;
    run.bonus = mBonus;
    // Both arrays have kRaceCount + 1 entries, 64 bytes. Index 0 is copied too, but EncodeSave
    // leaves it out.
    std::memcpy(run.timeAfter, mTimeAfter, sizeof run.timeAfter);
    std::memcpy(run.scoreAfter, mScoreAfter, sizeof run.scoreAfter);
    run.hubScroll = mHubScroll;
    run.disqualified = mDisqualified;
    run.lost = mLost;
    run.mirror = mApp->mMirror;
    run.difficulty = mApp->mDifficulty;
    const PlayerRecord& player1 = *mApp->Record(0);
    run.playerTime = player1.mTime;
    run.playerScore = player1.mScore;
    run.playerFalls = player1.mFalls;
    return EncodeSave(run);
}

bool Tournament::Save(const char* path) const {
    // A null path becomes an empty one and fails below like a path that could not be resolved.
    const std::string real = path ? platform::PathResolver::Instance().ResolveWrite(path) : std::string();
    const std::vector<uint8_t> bytes = SaveBytes();
    if (real.empty() || !platform::WriteFileAtomic(real, bytes.data(), bytes.size())) {
        gDebugLog.Print("Tournament: could not save %s", path ? path : "(null)");
        return false;
    }
    // The write may have created the file, so lookups remembered from before it no longer hold.
    platform::PathResolver::Instance().InvalidateCache();
    return true;
}

bool Tournament::Load(const char* path) {
    const std::string real = path ? platform::PathResolver::Instance().ResolveRead(path) : std::string();
    std::vector<uint8_t> bytes;
    // A file that cannot be found or read is no error worth a log line; only one that fails
    // decoding is logged.
    if (real.empty() || !platform::ReadWholeFile(real, bytes)) return false;
    SavedRun run;
    if (!DecodeSave(bytes.data(), bytes.size(), run)) {
        gDebugLog.Print("Tournament: %s is damaged (%zu bytes) and was not loaded", path, bytes.size());
        return false;
    }
    // From here nothing can be refused, so run, game and player 1 change together. The hub opens
    // last, once all of them hold the loaded values.
    mRaceNumber = run.raceNumber;
    mBonus = run.bonus;
    std::memcpy(mTimeAfter, run.timeAfter, sizeof mTimeAfter);
    std::memcpy(mScoreAfter, run.scoreAfter, sizeof mScoreAfter);
    mHubScroll = run.hubScroll;
    mDisqualified = run.disqualified;
    mLost = run.lost;
    mApp->mMirror = run.mirror;
    mApp->mDifficulty = run.difficulty;
    PlayerRecord& player1 = *mApp->Record(0);
    player1.mTime = run.playerTime;
    player1.mScore = run.playerScore;
    player1.mFalls = run.playerFalls;
    OpenHub(true);
    return true;
}
