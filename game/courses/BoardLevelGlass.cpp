/*
 * Runs a race with two breakable bonus tokens that are plain records, not placed objects.
 * CreateObject only notes where each token stands, OnEvent turns touches on the matching course
 * parts into hits, and DrawWorld draws each token whole or smashed. A hit is judged by the ball's
 * speed, and a hard one can also award time to the ball's player.
 */
#include "game/courses/BoardLevelGlass.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/screens/TimeBonusPopup.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevelGlass::kRaceNumber); }

constexpr float kTokenVolume = 1.0f;
// Token 2 is turned a quarter round from token 1.
constexpr float kTokenAngles[BoardLevelGlass::kTokenCount] = {0.0f, -90.0f};
const char* const kTokenPoints[BoardLevelGlass::kTokenCount] = {"SMASHER1", "SMASHER2"};
const char* const kTokenParts[BoardLevelGlass::kTokenCount] = {"N:TENBONUS1", "N:TENBONUS2"};

void PlayAt(Sound* sound, const Vec3& at) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, kTokenVolume);
}

}  // namespace

BoardLevelGlass::BoardLevelGlass(GameApp* game) : Board(game) { courses::SetUpRaceBoard(*this, Row()); }

BoardLevelGlass::~BoardLevelGlass() { courses::DeleteCourseObjects(*this); }

const BoardLevelGlass::Token* BoardLevelGlass::GetToken(int number) const {
    // Token numbers start at 1 and the array at 0, so number 2 reads entry 1.
    return number >= 1 && number <= kTokenCount ? &mTokens[number - 1] : nullptr;
}

void BoardLevelGlass::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    // Every ball is mirrored in the glass.
    for (int32_t i = 0; i < mBalls.Count(); ++i) mBalls.Get(i)->mReflected = true;
}

// Both outputs stay null for every name, since a token needs no object or collider of its own.
// Placing a token also makes it whole again.
void BoardLevelGlass::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                   const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    for (int k = 0; k < kTokenCount; ++k) {
        if (!nodekeys::HasKey(name, kTokenPoints[k])) continue;
        mTokens[k].position = point.mPosition;
        mTokens[k].angle = kTokenAngles[k];
        mTokens[k].smashed = false;
    }
}

void BoardLevelGlass::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr) {
        // Set, not added to, so the slowing runs from the latest touch and does not build up while
        // the ball rolls over the glass.
        if (nodekeys::HasKey(name, "N:GLASS")) ball->mSlowedTicks = kGlassSlowTicks;
        for (int k = 0; k < kTokenCount; ++k)
            if (nodekeys::HasKey(name, kTokenParts[k])) HitToken(ball, k + 1);
    }
    Board::OnEvent(ball, touch);
}

// The number must be 1 or 2; it is not checked here. A speed of 1.5 does nothing, 2.5 rings the
// token and 3.75 already breaks it. A ball without a mover counts as standing still.
void BoardLevelGlass::HitToken(Ball* ball, int number) {
    Token& token = mTokens[number - 1];
    if (token.smashed) return;
    const float speed = ball->mMover ? ball->mMover->mVelocity.Length() : 0.0f;
    if (speed >= kSmashSpeed) {
        // Marked before the early returns below, so a token breaks once even when nobody gets time
        // for it, and later touches are ignored.
        token.smashed = true;
        PlayAt(Game != nullptr ? Game->mSoundGlassBonus : nullptr, token.position);
        // A time trial runs against the clock alone, and a ball of nobody
        // has no time to win: the token still breaks.
        if (IsTimeTrialRun() || !ball->HasOwner()) return;
        PlayerRecord* record = ball->OwnerRecord();
        if (record == nullptr) return;
        record->mPendingTime = kTokenTime;
        auto* popup = new TimeBonusPopup(this, record, Game, "EXTRA TIME:");
        popup->SetExtraTimePace();
        mOverlays.Add(popup);
    } else if (speed >= kRingSpeed) {
        PlayAt(Game != nullptr ? Game->mSoundTing : nullptr, token.position);
    }
}

void BoardLevelGlass::DrawWorld() {
    Board::DrawWorld();
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    if (graphics == nullptr) return;
    // The tokens are tested against the world drawn before them but leave no depth of their own,
    // so they do not block what is drawn behind them later. Depth writing must be back on
    // afterwards, which is why a missing mesh skips one token and does not leave the method.
    graphics->SetDepthWrite(false);
    for (const Token& token : mTokens) {
        Mesh* mesh = token.smashed ? Game->mMeshGlassBonusSmashed : Game->mMeshGlassBonus;
        if (mesh == nullptr) continue;
        Matrix transform;
        // Turned first and moved second, so the token turns about its own centre and not about the
        // world's origin.
        transform.RotateY(token.angle);
        transform.Translate(token.position.x, token.position.y, token.position.z);
        mesh->DrawAt(transform);
    }
    graphics->SetDepthWrite(true);
}
