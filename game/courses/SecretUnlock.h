#pragma once
// A secret spot at a "SECRET..." point: solid from the start but unseen
// until a ball touches it, then fading in over 20 ticks and staying.

#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

struct NamedPoint;

class SecretUnlock : public CourseObject {
public:
    static constexpr float kFadePerTick = 0.05f;

    // An instance of the template ("Levels\Secret" or "Levels\Secret-Unlock")
    // at the position, with a collision world built from itself.
    SecretUnlock(Board* board, const Vec3& position, MeshWorld& templateWorld);
    // The board's spawner: from the game's secret world at the point.
    SecretUnlock(Board* board, MeshWorld* templateWorld, const NamedPoint& point);

    void Reveal() { mRevealed = true; }
    bool Update() override;  // always true
    void Draw(bool top, int mode) override;

    MeshCollision* Collision() const { return mCollision.Get(); }
    MeshCollision* TakeCollision();

    bool Revealed() const { return mRevealed; }
    float Alpha() const { return mAlpha; }

private:
    OwnCollision mCollision;
    bool mRevealed = false;
    float mAlpha = 0.0f;
};
