// What the course's named parts do to the balls that touch them, the goal,
// the arena unlocks, each player's finish sequence and leaving the board.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/Sound.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Texture.h"
#include "framework/util/HighScoreTable.h"
#include "framework/util/Random.h"
#include "framework/util/XmlReader.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/Mousetrap.h"
#include "game/courses/SecretUnlock.h"
#include "game/screens/GoalReachedOverlay.h"
#include "game/screens/HighScoreEntry.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/RumbleMenu.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/Win.h"
#include "game/screens/WinnerBanner.h"

namespace {

// The tick counts below are loaded into a ball's event cooldown slots or its no-control count. An
// event with a cooldown runs again only when its slot has come down to zero or less.
constexpr int32_t kJumpCooldown = 10;
constexpr float kJumpSpeedFactor = 0.002f;
constexpr int32_t kNoControlTicks = 10;
constexpr int32_t kLongCooldown = 50;
constexpr int32_t kShortCooldown = 10;
constexpr float kDropInSpeed = 2.0f;
constexpr float kFadeOutStep = 0.025f;
constexpr float kQuickFadeOutExtra = 0.01f;
constexpr int32_t kPartyWinPoints = 4;

// Reads the tags of the rest of a part name in order.
template <class Fn>
void ForEachTag(const char* text, Fn&& fn) {
    // Tags are handed over in the order they stand in the name, and a callback that returns false
    // ends the walk. Each tag is freed after its callback, so a callback must copy what it wants
    // to keep.
    XmlReader reader;
    reader.OpenText(text);
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        if (!fn(*tag)) return;
    }
}

// Content that doesn't start with a number reads as 0.
float TagFloat(const XmlTag& tag) { return float(std::strtod(tag.Content(), nullptr)); }

// Case doesn't matter, but only these two words count as yes; "1" is a no.
bool IsYes(const XmlTag& tag) { return strcasecmp(tag.Content(), "TRUE") == 0 || strcasecmp(tag.Content(), "YES") == 0; }

// A null sound or ball plays nothing, so callers can pass nullptr when there is no game.
void PlayAtBall(Sound* sound, const Ball* ball, float volume) {
    if (sound && ball) sound->PlayAt(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, volume);
}

bool CooldownOver(const Ball* ball, int32_t slot) { return ball->mEventCooldowns[slot] <= 0; }

}  // namespace

bool Board::NameMatches(const char* partName, const char* eventName, Match match) {
    // A missing name matches nothing. With kPrefix only the length of eventName is compared, so
    // "E:ACTION<SCORE>50</SCORE>" matches "E:ACTION". With kWhole the same pair fails because of
    // the text after it.
    if (!partName || !eventName) return false;
    switch (match) {
        case Match::kPrefix:
            return strncasecmp(partName, eventName, std::strlen(eventName)) == 0;
        case Match::kWhole:
            return strcasecmp(partName, eventName) == 0;
        case Match::kExact:
            return std::strcmp(partName, eventName) == 0;
    }
    return false;
}

namespace {

// "??NAME": any two characters, then the name, whole.
bool AnyTwoThen(const char* partName, const char* word) {
    // The length is tested first so that partName + 2 stays inside the string. "E:ZIP" and "n:zip"
    // both match "ZIP", while "E:ZIP2" does not.
    return std::strlen(partName) >= 2 && strcasecmp(partName + 2, word) == 0;
}

}  // namespace

// The name of the touched part decides what happens. The tests are separate ifs and not a chain,
// so a new name that begins like an existing prefix event sets off both. Parts can be touched
// again and again, so events that must not repeat guard themselves with a cooldown, a flag on the
// ball or a used list.
void Board::OnEvent(Ball* ball, const TouchRecord& touch) {
    if (!ball || !touch.mPart) return;
    const char* name = touch.mPart->Name();
    if (!name) return;
    PlayerRecord* owner = ball->OwnerRecord();
    using M = Match;

    if (NameMatches(name, "N:SECRET", M::kPrefix)) {
        if (SecretUnlock* secret = CourseObject::OwnerOf<SecretUnlock>(touch.mWorld)) secret->Reveal();
    }
    if (NameMatches(name, "N:UNLOCKSECRET", M::kPrefix)) UnlockArena();
    if (NameMatches(name, "E:NODIZZY", M::kPrefix)) {
        ForEachTag(name + std::strlen("E:NODIZZY"), [ball](const XmlTag& tag) {
            if (tag.NameIs("TIME")) ball->SetNoDizzy(int32_t(std::strtol(tag.Content(), nullptr, 10)));
            return true;
        });
    }
    if (NameMatches(name, "E:SAFESWITCH", M::kPrefix)) {
        // The tag keeps its opening bracket: "E:SAFESWITCH(A)" stores "(A)". A name without a
        // bracket sets the tag to empty text.
        const char* open = std::strchr(name, '(');
        ball->mSafeSpotTag = open ? open : "";
    }
    if (NameMatches(name, "E:LIMIT", M::kWhole)) {
        // In an arena a ball over the edge scores for everyone still in the fight.
        if (IsArena() && !FightIsOver() && ball->mActive) ScoreForOthers(ball);
        // Cleared only after the scoring above, which tests it. A ball that touches the edge again
        // while inactive then gives nobody a second point.
        ball->mActive = false;
        ball->mFragile = true;
    }
    if (NameMatches(name, "E:BREAK", M::kWhole)) ball->Break();
    if (NameMatches(name, "E:JUMP", M::kWhole) && CooldownOver(ball, kCooldownJump)) {
        PlayAtBall(Game ? Game->mSoundFwing : nullptr, ball, 1.0f);
        ball->mEventCooldowns[kCooldownJump] = kJumpCooldown;
        ball->mSpeedFactor = kJumpSpeedFactor;
        ball->mSpeedFactorTimer = 1;
        ball->mNoControlTicks = kNoControlTicks;
        ball->SetNoDizzy(200);
    }
    if (NameMatches(name, "E:ACTION", M::kPrefix)) {
        ForEachTag(name + std::strlen("E:ACTION"), [&](const XmlTag& tag) {
            // ONCE works only on the tags behind it. In "<ONCE>YES</ONCE><SCORE>50</SCORE>" a
            // second touch stops here before SCORE is reached; with SCORE in front, the points
            // would be paid on each touch. The used list belongs to the ball, so another ball can
            // still use the same part.
            if (tag.NameIs("ONCE") && IsYes(tag)) {
                if (ball->mUsedActionParts.Contains(touch.mPart)) return false;
                ball->mUsedActionParts.Add(touch.mPart);
            } else if (tag.NameIs("SCORE") && owner && Game) {
                // The record gets the scaled points with their fraction, while the message cuts it
                // off: 12.5 points are added in full but shown as "+12".
                const float points = Game->ScoreScale(TagFloat(tag));
                owner->mScore += points;
                char text[32];
                std::snprintf(text, sizeof text, "+%d", int32_t(points));
                ball->SetMessage(text);
            }
            return true;
        });
    }
    // The tags make up a whole new velocity that replaces the old one, so nothing of the ball's
    // earlier motion is added in.
    if (NameMatches(name, "E:TRAJECTORY", M::kPrefix) && ball->mMover) {
        Vec3 velocity;
        ForEachTag(name + std::strlen("E:TRAJECTORY"), [&velocity](const XmlTag& tag) {
            if (tag.NameIs("X")) velocity.x = TagFloat(tag);
            else if (tag.NameIs("Y")) velocity.y = TagFloat(tag);
            else if (tag.NameIs("Z")) velocity.z = TagFloat(tag);
            return true;
        });
        ball->mMover->SetVelocity(velocity);
    }
    if (NameMatches(name, "N:NOCONTROL", M::kWhole)) ball->mNoControlTicks = kNoControlTicks;
    // mStuck lets this run only once per sinking, so mTarLevel keeps the height of the first
    // touch. With mActive cleared, the ball can't finish at the goal and earns nothing when others
    // fall.
    if (NameMatches(name, "N:TARPIT", M::kWhole) && !ball->mStuck) {
        ball->mTarLevel = ball->mPosition.y;
        PlayAtBall(Game ? Game->mSoundGluestuck : nullptr, ball, 1.0f);
        ball->mStuck = true;
        ball->mActive = false;
    }
    // A ball at a speed of 2.0 or less passes without the sound and without using up the cooldown.
    if (AnyTwoThen(name, "DROPIN") && CooldownOver(ball, kCooldownDropIn) && ball->mMover &&
        ball->mMover->mVelocity.Length() > kDropInSpeed) {
        if (Game && Game->mSoundDropin) Game->mSoundDropin->Play(1.0f);
        ball->mEventCooldowns[kCooldownDropIn] = kLongCooldown;
        ball->SetNoDizzy(200);
    }
    if (AnyTwoThen(name, "PIPEBONK") && CooldownOver(ball, kCooldownPipeBonk)) {
        if (Game) {
            Sound* bumps[3] = {Game->mSoundPipebump1, Game->mSoundPipebump2, Game->mSoundPipebump3};
            Sound* bump = bumps[gRandom.Next(3)];
            // The volume is one of five steps: 0.25, 0.45, 0.65, 0.85 or 1.05.
            PlayAtBall(bump, ball, 0.25f + 0.2f * float(gRandom.Next(5)));
        }
        ball->mEventCooldowns[kCooldownPipeBonk] = kShortCooldown;
        ball->SetNoDizzy(100);
    }
    if (AnyTwoThen(name, "POPOUT") && CooldownOver(ball, kCooldownPopOut)) {
        if (Game && Game->mSoundPopout) Game->mSoundPopout->Play(1.0f);
        ball->mEventCooldowns[kCooldownPopOut] = kLongCooldown;
        ball->SetNoDizzy(100);
    }
    if (AnyTwoThen(name, "ZIP") && CooldownOver(ball, kCooldownZip)) {
        if (Game && Game->mSoundZip) Game->mSoundZip->Play(1.0f);
        ball->mEventCooldowns[kCooldownZip] = kLongCooldown;
    }
    // An exact match, unlike most of the tests above: "n:goal" does not finish a race.
    if (NameMatches(name, "N:GOAL", M::kExact)) Goal(ball);
    if (NameMatches(name, "N:MOUSETRAP", M::kExact)) {
        if (ball->mMover) {
            // The throw keeps the ball's heading but not its speed. A velocity of (3, 0, 4) has
            // the direction (0.6, 0, 0.8) and becomes (12, 15, 16). The height counts in the
            // normalizing, so a ball falling straight down goes straight up at 15.
            const Vec3 d = ball->mMover->mVelocity.Normalized();
            ball->mMover->SetVelocity(Vec3(20.0f * d.x, 15.0f, 20.0f * d.z));
        }
        if (Mousetrap* trap = CourseObject::OwnerOf<Mousetrap>(touch.mWorld)) {
            trap->Snap();
            // SpawnMousetraps leaves traps out of the update list, so a trap joins it on its first
            // snap. The Contains test keeps later snaps from adding it twice.
            if (!mUpdateList.Contains(trap)) mUpdateList.Add(trap);
        }
    }
}

void Board::Goal(Ball* ball) {
    // Only a player's rolling ball finishes; enemies and riders of nobody
    // roll through the goal.
    PlayerRecord* owner = ball->OwnerRecord();
    // mActive is already false for a ball that went over the edge or sank in tar, so such a ball
    // can't finish either.
    if (!owner || ball->mFrozen || !ball->mActive) return;

    App::mCurrentStep = "Reach Goal 1";
    // The music and the ghost's time belong to the first arrival on this board; later ones skip
    // the block.
    if (!mGoalReached) {
        if (Game && Game->mGameMusic) Game->mGameMusic->PlaySong("Goal!", true);
        mGoalReached = true;
        App::mCurrentStep = "Reach Goal 2";
        if (IsOneTimeTrial() && Game && Game->mCurrentGhost) {
            if (PlayerRecord* first = Record(0)) Game->mCurrentGhost->mTime = first->mTime;
        }
    }
    App::mCurrentStep = "Reach Goal 3";
    // Tested before mFinished is set: a ball that stays on the goal must not go back to
    // kJustFinished, or its finish delay would start over.
    if (!owner->mFinished) owner->mFinishState = PlayerRecord::kJustFinished;
    owner->mFinished = true;

    App::mCurrentStep = "Reach Goal 4";
    if (Game) {
        const bool mirror = Game->mMirror;
        // These textures belong to the game and not to the board, so the lit image stays until
        // Board::Load puts the plain one back.
        if (Game->mTextureGoal) Game->mTextureGoal->ShowImageOf(mirror ? Game->mTextureGoalLitMirrored : Game->mTextureGoalLit);
        if (Game->mTextureGoalRound)
            Game->mTextureGoalRound->ShowImageOf(mirror ? Game->mTextureGoalRoundLitMirrored : Game->mTextureGoalRoundLit);
    }

    App::mCurrentStep = "Reach Goal 5";
    // In a two-player race only the first to arrive wins.
    PlayerRecord* other = owner->mIndex == 0 ? Record(1) : owner->mIndex == 1 ? Record(0) : nullptr;
    // Players 0 and 1 each look at the other's mWonRace, so the second to arrive doesn't get the
    // win. A player with a higher index has no opponent here and is marked as winner on arrival.
    if (!(other && other->mWonRace)) owner->mWonRace = true;
    App::mCurrentStep = "Reach Goal 6";
    App::mCurrentStep = "Update";
}

void Board::OnBallBroken(Ball*) {}

bool Board::FightIsOver() const { return false; }

// Gives one point to each racer whose ball is active and not waiting. The fallen ball need not be
// a player's, since OnEvent calls this for whichever ball crosses the edge. If one of four active
// players falls, the other three get a point each.
void Board::ScoreForOthers(const Ball* fallen) {
    const int32_t c = mRaceList.NewCursor();
    for (PlayerRecord* record = mRaceList.First(c); record; record = mRaceList.Next(c)) {
        Ball* ball = record->mBall;
        // The owner is compared as well as the ball, so a player gains nothing from another ball
        // that carries their index.
        if (!ball || ball == fallen || record->mIndex == fallen->mOwner) continue;
        if (ball->mActive && !ball->mWaiting) record->mScore += 1.0f;
    }
}

void Board::OnMessage(const char*) {}

int32_t Board::ArenaFlagOfRace(int32_t raceNumber) {
    static constexpr int32_t kFlags[12] = {10, 11, 12, 22, 13, 14, 15, 16, 23, 17, 18, 24};
    // The table starts at race 4, so race 7 reads kFlags[3], which is 22. Other races, and 0 for
    // no run, give -1, which callers must test before using it as an index.
    if (raceNumber < 4 || raceNumber > 15) return -1;
    return kFlags[raceNumber - 4];
}

void Board::SetLockTile() {
    if (!Game || !Game->mTextureLocktile) return;
    const int32_t flag = ArenaFlagOfRace(RaceNumber());
    // A race without an arena flag shows the closed tile.
    const bool open = flag >= 0 && Game->mUnlockFlags[flag];
    Game->mTextureLocktile->ShowImageOf(open ? Game->mTextureLocktile2 : Game->mTextureLocktileNormal);
}

void Board::UnlockArena() {
    const int32_t flag = ArenaFlagOfRace(RaceNumber());
    // A flag that is already set ends it here, so the sound and the message come only with the
    // first unlock.
    if (flag < 0 || !Game || Game->mUnlockFlags[flag]) return;
    if (Game->mSoundUnlock) Game->mSoundUnlock->Play(1.0f);
    Game->mUnlockFlags[flag] = true;
    if (Game->mTextureLocktile) Game->mTextureLocktile->ShowImageOf(Game->mTextureLocktile2);
    // Nothing has been drawn yet before the first frame: then nobody is shown it.
    if (mViewBall) mViewBall->SetMessage("ARENA UNLOCKED!");
}

// Moves one record at most one state further per call: just finished, waiting, open result, result
// showing, done. With a delay of 3, call 1 loads the count, calls 2 to 4 run it down and call 5
// opens the result.
void Board::UpdateFinish(PlayerRecord* record) {
    if (!record) return;
    switch (record->mFinishState) {
        case PlayerRecord::kJustFinished:
            record->mFinishDelay = PlayerRecord::kFinishDelay;
            record->mFinishState = PlayerRecord::kWaiting;
            break;
        case PlayerRecord::kWaiting:
            if (--record->mFinishDelay <= 0) record->mFinishState = PlayerRecord::kOpenResult;
            break;
        case PlayerRecord::kOpenResult:
            // Moved on before any overlay is made, so the result opens once. An arena fight in a
            // time trial run fits none of the branches below and opens no overlay.
            record->mFinishState = PlayerRecord::kResultShowing;
            if (IsPartyRace()) {
                for (int k = 0; k < 2; ++k) {
                    if (PlayerRecord* racer = Record(k)) racer->mFinished = true;
                }
                if (record->mWonRace) {
                    mOverlays.Add(new WinnerBanner(this, record, Game));
                    if (Game && record->mIndex >= 0 && record->mIndex < GameApp::kControllerSlots)
                        Game->mPartyWins[record->mIndex] += kPartyWinPoints;
                }
            } else if (IsOneTimeTrial()) {
                mOverlays.Add(new GoalReachedOverlay(this, record, Game));
            } else if (IsTournament()) {
                mOverlays.Add(new ScoreTallyOverlay(this, record, Game));
            }
            break;
        case PlayerRecord::kResultShowing:
            // Holds the record here while an overlay is pending. If none was opened, the next call
            // goes straight to kDone.
            if (!HasPendingOverlay()) record->mFinishState = PlayerRecord::kDone;
            break;
        default:
            break;
    }
}

void Board::UpdateRaceEnd() {
    // An empty list would count as everybody done and end the race at once. mLeaving keeps the
    // exit from being started twice.
    if (mLeaving || mRaceList.Count() == 0) return;
    bool allDone = true;
    const int32_t c = mRaceList.NewCursor();
    for (PlayerRecord* record = mRaceList.First(c); record; record = mRaceList.Next(c)) {
        // The loop doesn't stop at a player who is still racing, so the finish sequences of the
        // others keep running meanwhile.
        if (record->mFinished) UpdateFinish(record);
        if (!record->mFinished || record->mFinishState != PlayerRecord::kDone) allDone = false;
    }
    if (!allDone || !Game) return;

    if (IsTournament() && Win::EndsRun(Game, mLastCourse)) {
        mLeaving = true;
        mPaused = true;
        DeleteOverlays();
        // The callback runs later, so it captures the game pointer by value and needs nothing from
        // this board.
        GameApp* game = Game;
        // The winner screen finds this board (paused beneath it) through the run.
        game->RunAfterGadgetPass([game] { game->mGadgetManager->Add(new Win(game)); });
        return;
    }

    // Tested before mFade grows, so the music fade is started only on the first pass.
    if (mFade <= 0.0f && Game->mGameMusic) Game->mGameMusic->FadeOut(2.0f);
    // A tournament board takes about 40 passes to reach 1.0 at 0.025 each. The others add 0.035
    // and take 29, since 28 passes give only 0.98.
    mFade += IsTournament() ? kFadeOutStep : kFadeOutStep + kQuickFadeOutExtra;
    if (mFade < 1.0f) return;

    mLeaving = true;
    DeleteOverlays();
    for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) {
        if (PlayerRecord* record = Record(k)) record->mPendingTime = record->mTime;
    }
    GameApp* game = Game;
    if (IsTimeTrialRun()) {
        // Both answers depend on the game's current run, so they are taken before EndGame and
        // carried into the callback by value.
        const bool arena = IsArena();
        const bool party = IsPartyRace();
        game->EndGame(true);
        game->ShowTitle(false);
        game->RunAfterGadgetPass([game, arena, party] {
            if (arena) game->mGadgetManager->Add(new RumbleMenu(game));
            else if (party) game->mGadgetManager->Add(new PartyRaceMenu(game));
            else game->mGadgetManager->Add(new TimeTrialMenu(game));
        });
    } else {
        // The run is looked up when the callback runs and not now, because it may have ended in
        // between.
        game->RunAfterGadgetPass([game] {
            if (game->mRun) game->mRun->NextRace(true);
        });
    }
}

void Board::GoToHighScores() {
    if (!Game || !Game->mGadgetManager) return;
    PlayerRecord* first = Record(0);
    const int32_t score = first ? int32_t(first->mScore) : 0;
    const bool disqualified = Game->mRun && Game->mRun->mDisqualified;
    Gadget* next = nullptr;
    // A rank of 0 means the score has no place in the table. The score is cut to a whole number
    // first, so 1234.9 is ranked as 1234. A disqualified run goes to the plain list whatever its
    // score.
    if (Game->mHighScores && Game->mHighScores->RankOf(score) != 0 && !disqualified) {
        next = new HighScoreEntry(Game, first);
    } else {
        next = new HighScoreMenu(Game, true);
    }
    Game->mGadgetManager->Add(next);
}
