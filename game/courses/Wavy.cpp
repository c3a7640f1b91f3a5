#include "game/courses/Wavy.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshWorldData.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {

// The slice boxes reach this far to either side, wider than any strip.
constexpr float kHalfWidth = 2000.0f;
constexpr float kTopLow = -10.0f, kTopHigh = 10.0f;
constexpr float kBottomLow = -30.0f, kBottomHigh = -20.0f;
// A slice's box starts this far beyond its line and runs 10 back.
constexpr float kSliceLead = 5.0f;
constexpr float kSliceDepth = 10.0f;

IndexedMesh* BuiltMesh(MeshWorld& world) {
    return world.mWorldData != nullptr ? world.mWorldData->mBuiltMesh.get() : nullptr;
}

}  // namespace

Wavy::Wavy(Board* board, const Vec3& position, const char* worldName)
    : CourseObject(board, board != nullptr && board->Game != nullptr ? board->Game->mGraphics : nullptr) {
    mHome = position;
    // A floor that cannot be loaded stays empty: nothing to draw or roll on.
    if (worldName != nullptr) LoadWorld(worldName);
    mCollision.Build(*this);
    Matrix transform;
    transform.Translate(position.x, position.y, position.z);
    ResetTransform();
    MultiplyTransform(transform);
}

MeshCollision* Wavy::TakeCollision() { return mCollision.Take(); }

void Wavy::AddRider(Ball* ball) { RefreshRider(ball); }

void Wavy::CollectSlice(const BoundingBox& box, std::vector<MeshVertex*>& list) {
    mCollision.Get()->CollectTrianglesInBox(box, list);
    CollectTrianglesInBox(box, list);
    for (MeshVertex& v : mVertexCopy)
        if (box.Contains(v.x, v.y, v.z)) list.push_back(&v);
}

void Wavy::Setup(int32_t slices, float amplitude, float waves, float phaseStep) {
    mSlices = std::clamp(slices, 0, kMaxSlices);
    mAmplitude = amplitude;
    mWaves = int32_t(waves);
    mPhaseStep = phaseStep;

    // The copy starts as the built vertices, so rewriting it whole changes
    // only what the wave moves.
    mVertexCopy.clear();
    if (IndexedMesh* mesh = BuiltMesh(*this)) mVertexCopy = mesh->mVertices;

    mTop.assign(size_t(mSlices), {});
    mBottom.assign(size_t(mSlices), {});
    for (int32_t i = 0; i < mSlices; ++i) {
        const float h = kSliceLead - kSliceSpacing * float(i);
        BoundingBox top, bottom;
        top.Extend(-kHalfWidth, kTopLow, h - kSliceDepth);
        top.Extend(kHalfWidth, kTopHigh, h);
        bottom.Extend(-kHalfWidth, kBottomLow, h - kSliceDepth);
        bottom.Extend(kHalfWidth, kBottomHigh, h);
        CollectSlice(top, mTop[size_t(i)]);
        CollectSlice(bottom, mBottom[size_t(i)]);
    }

    // The view test must cover the wave at its highest and lowest.
    const float up = std::trunc(mAmplitude);
    const float down = -std::trunc(mAmplitude + kUnderside);
    for (MeshWorld* world : {static_cast<MeshWorld*>(this), static_cast<MeshWorld*>(mCollision.Get())}) {
        if (world->mData == nullptr) continue;
        world->mData->mBounds.Extend(0.0f, up, 0.0f);
        world->mData->mBounds.Extend(0.0f, down, 0.0f);
        world->mData->mSphereKnown = false;
    }
}

float Wavy::SliceHeight(int32_t slice) const {
    if (mSlices <= 0) return 0.0f;
    const float g = float(slice) / float(mSlices);
    const float angle = g * float(mWaves) * 360.0f + mPhase;
    const float height = gMath.SinDeg(g * 180.0f) * mAmplitude;
    return gMath.SinDeg(angle) * height;
}

bool Wavy::Update() {
    if (++mFrameCounter <= kRestTicks) return true;

    // Out of view the floor stands still, riders and phase with it; it is
    // rebuilt the first tick it is seen again.
    Matrix at;
    at.Translate(mHome.x, mHome.y, mHome.z);
    if (MeshRenderer* renderer = MeshRenderer::Current()) renderer->SetWorld(&at);
    if (!InView()) return true;

    mFrameCounter = 0;
    ++mRebuilds;
    for (int32_t i = 0; i < mSlices; ++i) {
        const float g = float(i) / float(mSlices);
        const float angle = g * float(mWaves) * 360.0f + mPhase;
        const float swell = gMath.SinDeg(g * 180.0f);
        const float y = gMath.SinDeg(angle) * swell * mAmplitude;
        const float slope = swell * gMath.SinDeg(angle + 90.0f);
        for (MeshVertex* v : mTop[size_t(i)]) {
            v->y = y;
            if (v->ny > 0.0f) v->nz = slope;
        }
        for (MeshVertex* v : mBottom[size_t(i)]) v->y = y - kUnderside;
    }

    SnapRiders();
    WriteVertices();

    mPhase += mPhaseStep;
    if (int32_t(mPhase) % 360 == 0) {
        GameApp* game = mBoard != nullptr ? mBoard->Game : nullptr;
        if (game != nullptr && game->mSoundWubba != nullptr)
            game->mSoundWubba->PlayAt(mHome.x, mHome.y, mHome.z, kWubbaVolume);
    }
    return true;
}

void Wavy::SnapRiders() {
    CountDownRiders();
    for (int32_t i = 0; i < RiderCount(); ++i) {
        Ball& ball = *RiderAt(i)->ball;
        const Vec3 down = ball.GravityDirection();
        const Vec3 start = ball.mPosition - down * kCastHeight;
        // The cast answers with the surface point under the ball. A ball the
        // rising wave has sunk into (or one hovering just over it) is set on
        // top; one far above or below is left to fall or roll.
        const Vec3 hit = mCollision.Get()->SphereCast(start, down, ball.mRadius);
        if (std::fabs(hit.y - ball.mPosition.y) < mAmplitude) ball.mPosition.y = hit.y + ball.mRadius;
    }
}

void Wavy::WriteVertices() {
    IndexedMesh* mesh = BuiltMesh(*this);
    if (mesh == nullptr || mesh->mVertices.size() != mVertexCopy.size()) return;
    std::copy(mVertexCopy.begin(), mVertexCopy.end(), mesh->mVertices.begin());
    if (MeshRenderer* renderer = MeshRenderer::Current()) renderer->UpdateVertices(*mesh);
}
