#pragma once
// The wave floor: a long strip whose surface rolls in a travelling wave,
// lifting the balls that ride it. The strip is cut into slices 25 units
// apart along -z; every slice rises and falls together, highest in the
// middle of the strip and still at both ends. While the floor is in view it
// is rebuilt every third tick: the drawn vertices, the shadowed ones and the
// collision triangles all move, and riders are set onto the new surface.
//
// It loads its own world (built with rewritable vertices while the graphics
// option for them is on) and builds its collision world from it.

#include <cstdint>
#include <vector>

#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class Wavy : public CourseObject {
public:
    // The most slices a floor can be cut into.
    static constexpr int32_t kMaxSlices = 50;
    static constexpr float kSliceSpacing = 25.0f;
    // The strip's underside lies this far below its top.
    static constexpr float kUnderside = 25.0f;
    // Riders are cast onto the surface from this far above them.
    static constexpr float kCastHeight = 100.0f;
    static constexpr float kWubbaVolume = 0.5f;
    // Ticks between rebuilds: the wave is rebuilt on the third.
    static constexpr int32_t kRestTicks = 2;

    Wavy(Board* board, const Vec3& position, const char* worldName);

    // Once, right after the floor is made. The slice count is held to
    // 0..kMaxSlices; waves is taken whole.
    void Setup(int32_t slices, float amplitude, float waves, float phaseStep);

    void AddRider(Ball* ball) override;
    bool Update() override;

    MeshCollision* Collision() const { return mCollision.Get(); }
    MeshCollision* TakeCollision();

    // The wave's height at slice i for the current phase (top surface).
    float SliceHeight(int32_t slice) const;

    int32_t mSlices = 0;
    float mAmplitude = 0.0f;
    int32_t mWaves = 0;
    float mPhaseStep = 0.0f;
    float mPhase = 0.0f;
    int32_t mFrameCounter = 20;
    // Times the wave has been rebuilt.
    int32_t mRebuilds = 0;

    // The drawn vertices as the floor keeps them, written to the mesh each
    // rebuild.
    std::vector<MeshVertex> mVertexCopy;
    // Per slice, the corners that move with its top and with its underside.
    std::vector<std::vector<MeshVertex*>> mTop;
    std::vector<std::vector<MeshVertex*>> mBottom;

private:
    void CollectSlice(const BoundingBox& box, std::vector<MeshVertex*>& list);
    void SnapRiders();
    void WriteVertices();

    OwnCollision mCollision;
};
