#pragma once
// The six planes of what the camera sees, in the coordinates of the object
// being drawn (the world transform is part of them). Graphics keeps them
// current after every change of world, view or projection, so a mesh or a
// flag out of view is skipped with six dot products.

#include "framework/geometry/Plane.h"

class Graphics;
class Matrix;

class Frustum {
public:
    enum PlaneIndex { kTop, kBottom, kLeft, kRight, kNear, kFar, kPlaneCount };

    explicit Frustum(Graphics* owner) : mOwner(owner) {}
    virtual ~Frustum() = default;

    // From the world, view and projection that the owner holds.
    void Update();
    // From the three given matrices.
    void Update(const Matrix& world, const Matrix& view, const Matrix& projection);
    // False as soon as the centre lies more than the radius behind a plane.
    bool SphereVisible(float x, float y, float z, float radius) const;

    Graphics* mOwner;
    Plane mPlanes[kPlaneCount];
};
