#pragma once
// A look-at camera: it gives Graphics its view, and billboards read its
// right and up directions. Left-handed, up is +y.

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Vec3.h"

class Camera {
public:
    Camera() = default;
    virtual ~Camera() = default;

    virtual void SetPosition(float x, float y, float z);
    virtual void SetTarget(float x, float y, float z);
    // Position = target + the direction at unit length times the distance.
    virtual void PlaceAtDistance(const Vec3& direction, float distance);
    // Rebuilds the view and the three directions. A camera standing on its
    // target, or looking straight up or down, has no view: it keeps the
    // last good one.
    virtual void Update();

    // The unit direction from the point towards the camera.
    Vec3 DirectionFrom(float x, float y, float z) const;

    Vec3 mPosition;
    Vec3 mTarget;
    Matrix mView;
    Vec3 mRight;
    Vec3 mUp;
    Vec3 mBack;  // from the target towards the camera, unit length
};
