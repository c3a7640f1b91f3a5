/*
 * Keeps a piece still while its fall speed is 0; Drop sets the speed, and Update then lowers and
 * reinstalls the piece each tick.
 */
#include "game/courses/Fallout.h"

#include "game/core/Board.h"
#include "game/core/GameApp.h"

Fallout::Fallout(Board* board, const Vec3& position, MeshWorld& templateWorld)
    : SolidCourseObject(board, position, templateWorld), mPosition(position) {}

void Fallout::Drop() {
    if (Dropped()) return;
    PlayAt(mBoard != nullptr && mBoard->Game != nullptr ? mBoard->Game->mSoundCrack : nullptr, mPosition, 1.0f);
    mFallSpeed = 1.0f;
}

bool Fallout::Update() {
    if (mFallSpeed == 0.0f) return true;
    // Growth comes before each move: the first tick falls 1.05 + 1.1025 = 2.1525.
    for (int half = 0; half < 2; ++half) {
        mFallSpeed *= kGrowth;
        mPosition.y -= mFallSpeed;
    }
    Matrix m;
    m.Translate(mPosition.x, mPosition.y, mPosition.z);
    Install(m);
    return mPosition.y >= kGoneY;
}
