/*
 * Animates a trap that leaps from its home, spins and lands, with a collision that shares its
 * transform. The constructors all lead to the one that takes the worlds, and Place sets where it
 * stands. Snap only sets the flag and the upward speed; Update then moves the trap tick by tick
 * and tells its caller when it lands.
 */
#include "game/courses/Mousetrap.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"

namespace {

// Dereferences the game and its trap world, so both must exist before either of the shorter
// constructors is used.
MeshWorld& TrapWorld() { return *Game->mWorldMouseTrap; }

}  // namespace

Mousetrap::Mousetrap(Board* board) : Mousetrap(board, TrapWorld(), Game->mCollisionMouseTrap) {}

Mousetrap::Mousetrap(Board* board, const NamedPoint& point) : Mousetrap(board) {
    Place(point.mPosition, 360.0f - point.mRotation.y);
}

Mousetrap::Mousetrap(Board* board, MeshWorld& trapWorld, MeshCollision* collisionTemplate)
    : CourseObject(board, trapWorld) {
    if (collisionTemplate != nullptr) {
        // Each trap gets its own copy, because the copy is tied to this trap's transform and moves
        // with it. With no template the trap has no collision and TakeCollision gives null.
        mCollision = new MeshCollision(*collisionTemplate);
        mCollision->ShareTransform(*this);
        LinkCollision(*mCollision);
    }
}

Mousetrap::~Mousetrap() {
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* Mousetrap::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    return mCollision;
}

void Mousetrap::Place(const Vec3& home, float heading) {
    mHome = home;
    mHeading = heading;
}

void Mousetrap::Snap() {
    if (Game != nullptr && Game->mSoundSnap != nullptr) Game->mSoundSnap->Play(1.0f);
    mSnapping = true;
    mRiseSpeed = kSnapSpeed;
}

// Multiplies onto the current transform, so the caller must reset it first, as Update does.
void Mousetrap::SetTransform() {
    Matrix m;
    m.RotateX(mSpin);
    m.RotateY(mHeading);
    m.Translate(mHome.x, mHome.y + mHeight, mHome.z);
    MultiplyTransform(m);
}

bool Mousetrap::Update() {
    ResetTransform();
    // A trap at rest also returns true; only the tick of landing gives false.
    bool flying = true;
    if (mSnapping) {
        // The height grows before the speed drops: 50, 98, 144 and so on to a peak of 650. It is
        // back at exactly 0 after 51 ticks, which is not below zero, so the landing comes on tick
        // 52.
        mHeight += mRiseSpeed;
        mRiseSpeed -= kGravity;
        mSpin += kSpinPerTick;
        if (mHeight < 0.0f) {
            mHeight = 0.0f;
            mSnapping = false;
            mSpin = 0.0f;
            flying = false;
        }
    }
    // Also runs on the landing tick, so the trap lies flat at its home before it leaves the update
    // list.
    SetTransform();
    return flying;
}

void Mousetrap::Draw(bool top, int mode) {
    MeshWorld::Draw(top, mode);
    if (Game == nullptr || Game->mMeshMousetrapshadow == nullptr || Game->mGraphics == nullptr) return;
    // The shadow stays at the home while the trap flies.
    Matrix shadow;
    shadow.RotateY(mHeading);
    shadow.Translate(mHome.x - 10.0f, mHome.y, mHome.z - 10.0f);
    Game->mGraphics->AddDepthBias();
    Game->mMeshMousetrapshadow->DrawAt(shadow);
    Game->mGraphics->RemoveDepthBias();
}
