#pragma once
// A judge beside the ski jump: hidden under the course until the judges
// are alerted, it pops up after a moment, bobs, and holds up a score card
// near the score it is shown. An empty world that draws the course's judge
// mesh and its card itself.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class Mesh;

class Judge : public CourseObject {
public:
    static constexpr int32_t kHiddenLift = 400;
    static constexpr int32_t kCardSize = 8;

    // The judge mesh is the course's and outlives the judge.
    Judge(Board* board, const Vec3& position, Mesh* judgeMesh);

    // It will rise; it joins the board's update list once.
    void Alert();
    // A card near the base: -1, 0 or 1 off, then half a point either way or
    // one more, shown between 0 and 10.
    void ShowScore(int32_t base);
    bool Update() override;
    void Draw(bool top, int mode) override;

    const char* CardText() const { return mCardText; }
    int32_t CardHalfWidth() const { return mCardHalfWidth; }
    bool Idle() const { return mIdle; }
    int32_t Lift() const { return mLift; }
    int32_t Delay() const { return mDelay; }
    float BobPhase() const { return mBobPhase; }
    float HeadingOffset() const { return mHeadingOffset; }

private:
    Mesh* mJudgeMesh = nullptr;  // the course's
    float mHeadingOffset = 0.0f;
    float mBobPhase = 0.0f;
    char mCardText[kCardSize] = {};
    int32_t mCardHalfWidth = 0;
    bool mIdle = true;
    int32_t mLift = kHiddenLift;
    int32_t mDelay = 0;
};
