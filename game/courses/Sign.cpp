#include "game/courses/Sign.h"

#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshWorldData.h"
#include "game/core/GameApp.h"

namespace {
// The sign's own picture is the third material of its world.
constexpr size_t kPictureMaterial = 2;
}  // namespace

Sign::Sign(Board* board, MeshWorld& signWorld, MeshCollision* collisionTemplate,
           const Vec3& position, const Vec3& rotation)
    : CourseObject(board, signWorld), mRotation(rotation) {
    mHome = position;
    if (collisionTemplate != nullptr) {
        mCollision = new MeshCollision(*collisionTemplate);
        mCollision->ShareTransform(*this);
        LinkCollision(*mCollision);
    }
    SetTransform();
}

Sign::Sign(Board* board, const NamedPoint& point, bool tarpit)
    : Sign(board, *Game->mWorldPopupSign, Game->mCollisionPopupSign, point.mPosition, point.mRotation) {
    if (tarpit) SetTexture(Game->mTextureSignBewarethetar);
}

Sign::~Sign() {
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* Sign::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    return mCollision;
}

void Sign::SetTransform() {
    Matrix m;
    m.RotateY(360.0f - mRotation.y);
    m.Translate(mHome.x, mHome.y - mDepth, mHome.z);
    ResetTransform();
    MultiplyTransform(m);
}

bool Sign::InReach(const Vec3& home, const Vec3& ball) {
    return (ball - home).Length() < kReach && std::fabs(ball.y - home.y) <= kHeightReach;
}

void Sign::Pop() {
    if (Game != nullptr && Game->mSoundPopup != nullptr) Game->mSoundPopup->Play(1.0f);
    mPopped = true;
}

bool Sign::Update() {
    if (mPopped) {
        mDepth *= kRiseFactor;
        const bool up = mDepth < 1.0f;
        if (up) mDepth = 0.0f;
        SetTransform();
        return !up;
    }
    WatchBalls();
    return true;
}

void Sign::Draw(bool top, int mode) {
    if (!mPopped) return;
    // The picture material is shared by every sign: a sign's own texture
    // goes in for its draw only, so plain signs keep the world's picture and
    // the world never holds a texture it did not take.
    MeshMaterial* picture = nullptr;
    Texture* own = nullptr;
    if (mTexture != nullptr && mData != nullptr) {
        std::vector<MeshMaterial>& materials = mData->Materials();
        if (materials.size() > kPictureMaterial) {
            picture = &materials[kPictureMaterial];
            own = picture->texture;
            picture->texture = mTexture;
        }
    }
    MeshWorld::Draw(top, mode);
    if (picture != nullptr) picture->texture = own;
}
