#include "game/courses/SecretUnlock.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"

SecretUnlock::SecretUnlock(Board* board, const Vec3& position, MeshWorld& templateWorld)
    : CourseObject(board, templateWorld) {
    mHome = position;
    // Built from the spot itself: the collision's root is the spot, so a
    // touched part leads straight back here.
    mCollision.Build(*this);
    ResetTransform();
    Matrix m;
    m.Translate(position.x, position.y, position.z);
    MultiplyTransform(m);
}

SecretUnlock::SecretUnlock(Board* board, MeshWorld* templateWorld, const NamedPoint& point)
    : SecretUnlock(board, point.mPosition, *templateWorld) {}

MeshCollision* SecretUnlock::TakeCollision() { return mCollision.Take(); }

bool SecretUnlock::Update() {
    if (mRevealed) {
        mAlpha += kFadePerTick;
        // Twenty steps of a twentieth reach 1 up to the float's last bit.
        if (mAlpha >= 1.0f - kFadePerTick * 0.5f) mAlpha = 1.0f;
    }
    return true;
}

void SecretUnlock::Draw(bool top, int mode) {
    if (!mRevealed) return;
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    const bool fading = mAlpha != 1.0f && graphics != nullptr;
    if (fading) graphics->SetTint(Color(1.0f, 1.0f, 1.0f, mAlpha));
    MeshWorld::Draw(top, mode);
    if (fading) {
        graphics->SetTint(Color(1.0f, 1.0f, 1.0f, 1.0f));
        graphics->ClearTint();
    }
}
