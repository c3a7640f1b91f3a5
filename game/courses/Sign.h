#pragma once
// A warning sign at a "SIGN..." point, hidden in the ground until a
// player's ball comes near, then springing up.

#include "game/courses/CourseObject.h"

class Texture;
struct NamedPoint;

class Sign : public CourseObject {
public:
    static constexpr float kHiddenDepth = 300.0f;
    static constexpr float kRiseFactor = 0.85f;  // the depth left after each tick
    static constexpr float kReach = 600.0f;      // distance that wakes it
    static constexpr float kHeightReach = 200.0f;

    // The board's spawner: the game's sign at the point; the tar-pit sign
    // shows the tar warning.
    Sign(Board* board, const NamedPoint& point, bool tarpit);
    Sign(Board* board, MeshWorld& signWorld, MeshCollision* collisionTemplate,
         const Vec3& position, const Vec3& rotation);
    ~Sign() override;

    void SetTransform();
    bool Update() override;
    void Draw(bool top, int mode) override;

    // The picture the sign shows instead of its world's own (not owned).
    void SetTexture(Texture* texture) { mTexture = texture; }
    Texture* GetTexture() const { return mTexture; }

    // A player's ball at `ball` wakes a sign whose home is `home`.
    static bool InReach(const Vec3& home, const Vec3& ball);
    // Wakes the sign as a ball in reach does (with its sound).
    void Pop();

    MeshCollision* Collision() const { return mCollision; }
    MeshCollision* TakeCollision();

    bool Popped() const { return mPopped; }
    float Depth() const { return mDepth; }

private:
    // Pops the sign when a player's ball is in reach (each such ball plays
    // the sound).
    void WatchBalls();

    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mCollisionTaken = false;
    float mDepth = kHiddenDepth;
    Vec3 mRotation;
    bool mPopped = false;
    Texture* mTexture = nullptr;
};
