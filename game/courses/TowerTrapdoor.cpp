/*
 * Swings two floor leaves open while touches keep coming and shut afterwards. Open only refills
 * mOpenTicks; Update turns that count into mAngle and writes both leaves' transforms, this object
 * being the first leaf and mSecondLeaf the other. Each leaf has its own collision tied to its
 * transform, and the destructor frees the second leaf and both collisions unless HandOver was
 * called.
 */
#include "game/courses/TowerTrapdoor.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {
constexpr float kFirstOpening = 0.25f;
constexpr float kOpenGrowth = 1.25f;

// The second leaf draws and collides as part of the course; it moves only
// when its trap door moves it.
class TrapdoorLeaf : public CourseObject {
public:
    TrapdoorLeaf(Board* board, MeshWorld& source) : CourseObject(board, source) {}
};

MeshCollision* InstanceFor(MeshCollision& source, CourseObject& leaf) {
    auto* collision = new MeshCollision(source);
    collision->ShareTransform(leaf);
    leaf.LinkCollision(*collision);
    return collision;
}
}  // namespace

TowerTrapdoor::TowerTrapdoor(Board* board, MeshWorld& firstLeaf, MeshCollision& firstCollision,
                             MeshWorld& secondLeaf, MeshCollision& secondCollision)
    : CourseObject(board, firstLeaf) {
    mFirstCollision = InstanceFor(firstCollision, *this);
    mSecondLeaf = new TrapdoorLeaf(board, secondLeaf);
    mSecondCollision = InstanceFor(secondCollision, *mSecondLeaf);
}

// Game and its four trap door assets must already be loaded, since they are dereferenced here.
TowerTrapdoor::TowerTrapdoor(Board* board)
    : TowerTrapdoor(board, *Game->mWorldLevel4Trapdoor1, *Game->mCollisionLevel4Trapdoor1,
                    *Game->mWorldLevel4Trapdoor2, *Game->mCollisionLevel4Trapdoor2) {}

TowerTrapdoor::~TowerTrapdoor() {
    if (mHandedOver) return;
    // The second collision goes before the leaf whose transform it shares.
    delete mSecondCollision;
    delete mSecondLeaf;
    delete mFirstCollision;
}

void TowerTrapdoor::HandOver() { mHandedOver = true; }

bool TowerTrapdoor::Owns(MeshWorld* touched) const {
    if (touched == nullptr) return false;
    CourseObject* owner = FindOwner(touched);
    return owner == this || owner == mSecondLeaf;
}

void TowerTrapdoor::Open() {
    if (mOpenTicks == 0 && mAngle < kQuietAbove) {
        GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
        if (game != nullptr && game->mSoundTrapdoor != nullptr)
            game->mSoundTrapdoor->PlayAt(mHome.x, mHome.y, mHome.z, 1.0f);
    }
    mOpenTicks = kOpenTicks;
}

bool TowerTrapdoor::Update() {
    if (mOpenTicks > 0) {
        // Zero cannot grow by multiplying, so a shut door starts from 0.25. Ten ticks after a
        // single touch it stands at about 2.33 degrees; reaching 80 takes 26 ticks of continued
        // touching.
        if (mAngle == 0.0f) mAngle = kFirstOpening;
        mAngle *= kOpenGrowth;
        if (mAngle > kMaxAngle) mAngle = kMaxAngle;
        --mOpenTicks;
    } else {
        mAngle -= 1.0f;
        if (mAngle < 0.0f) mAngle = 0.0f;
    }
    if (mAngle != mAppliedAngle) {
        Matrix first;
        // Rotating before translating swings each leaf about its own origin, which lands 47.5 to
        // either side of mHome in z.
        first.RotateX(mAngle);
        first.Translate(mHome.x, mHome.y, mHome.z - kHingeOffset);
        ResetTransform();
        MultiplyTransform(first);
        Matrix second;
        second.RotateX(-mAngle);
        second.Translate(mHome.x, mHome.y, mHome.z + kHingeOffset);
        mSecondLeaf->ResetTransform();
        mSecondLeaf->MultiplyTransform(second);
        mAppliedAngle = mAngle;
    }
    return true;
}
