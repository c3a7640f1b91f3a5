/*
 * Keeps a judge sunk below its home until it is alerted, then waits out a random delay and brings
 * it up by shrinking the sink distance each tick. The constructor rolls the delay, heading and bob
 * phase and writes a first card; Alert only clears the idle flag and joins the update list, so the
 * motion itself comes from Update. Draw places the mesh and the card text from the same distance,
 * bob and heading, which keeps them together, and changes none of that state.
 */
#include "game/courses/Judge.h"

#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {

// Added to the random heading for both the mesh and the text, so the two must keep using the same
// sum.
constexpr float kTurn = 290.0f;
constexpr float kScale = 1.5f;
constexpr float kBob = 1.5f;

Font* CardFont() { return Game != nullptr ? Game->mFontShowcardgothic28 : nullptr; }

}  // namespace

Judge::Judge(Board* board, const Vec3& position, Mesh* judgeMesh)
    : CourseObject(board, Game != nullptr ? Game->mGraphics : nullptr), mJudgeMesh(judgeMesh) {
    if (mWorldData != nullptr) mWorldData->mNoShadow = true;
    mHome = position;
    mHeadingOffset = float(gRandom.Next(10, true));
    mBobPhase = float(gRandom.Next(360));
    // Gives 100 to 149 ticks, so judges alerted together do not all rise at once.
    mDelay = gRandom.Next(50) + 100;
    ShowScore(0);
}

void Judge::Alert() {
    mIdle = false;
    if (mBoard != nullptr && !mBoard->mUpdateList.Contains(this)) mBoard->mUpdateList.Add(this);
}

void Judge::ShowScore(int32_t base) {
    const int32_t off = gRandom.Next(2, true);
    const int32_t twist = gRandom.Next(5);
    // With base 8, off -1 and twist 1 the card reads "6.5"; twists 3 and 4 leave the whole number.
    // Base 10, off 1 and twist 2 make 12, which the limits below turn into "10", and a result
    // under zero prints "0", in both cases without a decimal.
    float x = float(base + off);
    bool decimal = false;
    if (twist == 0) {
        x += 0.5f;
        decimal = true;
    } else if (twist == 1) {
        x -= 0.5f;
        decimal = true;
    } else if (twist == 2) {
        x += 1.0f;
    }
    if (x < 0.0f)
        std::snprintf(mCardText, sizeof mCardText, "%.0f", 0.0);
    else if (x > 10.0f)
        std::snprintf(mCardText, sizeof mCardText, "%.0f", 10.0);
    else
        std::snprintf(mCardText, sizeof mCardText, decimal ? "%1.1f" : "%.0f", double(x));
    Font* font = CardFont();
    // Measured once for each new text, so Draw can centre the card without measuring again.
    mCardHalfWidth = font != nullptr ? font->TextWidth(mCardText) / 2 : 0;
}

bool Judge::Update() {
    if (!mIdle) {
        if (--mDelay <= 0) {
            mDelay = 0;
            // The distance equals its starting value only on the first rising tick, so the sound
            // plays once.
            if (mLift == kHiddenLift && Game != nullptr && Game->mSoundMinipop != nullptr)
                Game->mSoundMinipop->PlayAt(mHome.x, mHome.y, mHome.z, 1.0f);
            // The distance runs 400, 320, 256, 204 and so on; dropping the fraction makes it reach
            // exactly 0 instead of creeping towards it.
            mLift = int32_t(float(mLift) * 0.8f);
            if (mLift < 1) mLift = 0;
        }
    }
    mBobPhase += 2.0f;
    return true;
}

void Judge::Draw(bool /*top*/, int /*mode*/) {
    if (Game == nullptr || Game->mGraphics == nullptr) return;
    Graphics* graphics = Game->mGraphics;
    const float bob = kBob * gMath.SinDeg(mBobPhase);
    if (mJudgeMesh != nullptr) {
        Matrix m;
        m.Scale(kScale, kScale, kScale);
        m.RotateY(mHeadingOffset + kTurn);
        m.Translate(mHome.x, mHome.y + bob - 20.0f - float(mLift), mHome.z);
        graphics->SetNormalize(true);
        mJudgeMesh->DrawAt(m);
        graphics->SetNormalize(false);
    }
    Font* font = CardFont();
    if (font == nullptr) return;
    Matrix turn;
    turn.RotateY(mHeadingOffset + kTurn);
    // The text runs along the X axis turned by the judge's heading. Starting half the width back
    // along that direction centres it on the home.
    Vec3 r(1.0f, 0.0f, 0.0f);
    gMath.TransformPoint(turn, r);
    const float half = float(mCardHalfWidth);
    const Vec3 start(mHome.x - half * r.x, mHome.y + 40.0f - float(mLift) + bob - half * r.y, mHome.z - half * r.z);
    graphics->AddDepthBias();
    font->Draw3D(mCardText, start, r, Vec3(0.0f, -1.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f), Color(0.0f, 0.0f, 0.0f, 1.0f));
    graphics->RemoveDepthBias();
}
