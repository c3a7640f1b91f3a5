#pragma once
// A bridge standing upright against its wall until it is opened; then it
// falls (1 degree, x 1.25 a tick), lands flat on the 21st tick with a slam
// that shakes the balls, and stays down. Two chains run from its far end to
// the wall.

#include <cstdint>
#include <memory>

#include "framework/geometry/Vec3.h"
#include "game/courses/Chain.h"
#include "game/courses/CourseObject.h"

class Mesh;
class MeshCollision;

class Drawbridge : public CourseObject {
public:
    static constexpr float kDownAngle = 90.0f;
    static constexpr float kChainSpacing = 20.0f;

    // An instance of the course's drawbridge world with its own collision;
    // the chain links are the course's mesh.
    Drawbridge(Board* board, MeshWorld& source, Mesh* link);
    ~Drawbridge() override;

    void Open();
    bool Update() override;
    void Draw(bool top, int mode) override;

    MeshCollision* Collision() const { return mCollision; }
    // The collision world, for the board to own from now on (once; null after).
    MeshCollision* HandOverCollision() { return mOwnedCollision.release(); }
    float Angle() const { return mAngle; }
    const Vec3& BridgeAnchor(int i) const { return mCurrentBridge[i]; }
    const Vec3& WallAnchor(int i) const { return mWall[i]; }

private:
    void Apply();

    std::unique_ptr<MeshCollision> mOwnedCollision;  // until the board takes it
    MeshCollision* mCollision = nullptr;
    Mesh* mLink = nullptr;                // the course's
    std::unique_ptr<Chain> mChain;
    float mAngle = 0.0f;
    float mAppliedAngle = -1.0f;
    Vec3 mBridge[2];         // own points, bridge coordinates
    Vec3 mCurrentBridge[2];  // the same, where they are now
    Vec3 mWall[2];           // own points, moved by the home once placed
    bool mWallPlaced = false;
};
