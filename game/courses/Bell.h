#pragma once
// The bell that gives extra time: still until rung, it then swings with a
// swing that fades over 100 ticks. An empty world that draws the game's
// bell mesh itself; the course gives the time.

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class Bell : public CourseObject {
public:
    Bell(Board* board, const Vec3& position);

    // Rings out (not placed in the world) and swings at full strength.
    void Ring();
    bool Update() override;
    void Draw(bool top, int mode) override;

    float Swing() const { return mSwing; }
    float SwingPhase() const { return mSwingPhase; }
    int Rings() const { return mRings; }

private:
    float mSwing = 0.0f;
    float mSwingPhase = 0.0f;
    int mRings = 0;
};
