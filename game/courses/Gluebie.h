#pragma once
// A pulsing blob of glue creeping round a circle of radius 55 about its
// home: it stretches and squashes between 0.5 and 1.0, creeps slowly while
// stretching and hurries while squashing, and drips a swelling bubble each
// time it is fully squashed. The course holds the balls that roll into it
// (courses::TarAndGlue) and marks it touched; a touched blob keeps its
// place and shape until nobody holds it.

#include <cstdint>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class Gluebie : public CourseObject {
public:
    static constexpr float kReach = 60.0f;   // times the scale, from the centre
    static constexpr float kOrbit = 55.0f;   // from the home
    static constexpr float kDripDrop = 25.0f;

    // An instance of the course's glue world; heading, direction, squash and
    // scale are drawn here.
    Gluebie(Board* board, MeshWorld& source);

    bool Update() override;
    // Always the top level, lit.
    void Draw(bool top, int mode) override;

    // The transform of this tick (what Update installs), for its state.
    Matrix BlobTransform() const;
    // How far from the centre a ball is held.
    float Reach() const { return kReach * mScale; }

    Vec3 mCentre;
    float mHeading = 0.0f;    // degrees
    float mDirection = 1.0f;  // +1 or -1
    float mSquash = 0.5f;
    float mSquashSpeed = 0.005f;
    float mScale = 0.75f;
    bool mTouched = false;
};
