#include "framework/graphics/Flag.h"

#include <algorithm>
#include <cstring>

#include "framework/geometry/Math.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"

Flag::Flag(Graphics* owner) : mOwner(owner) {
    mMaterial.mDiffuse = Color(1.0f, 1.0f, 1.0f, 1.0f);
    mMaterial.mAmbient = Color(1.0f, 1.0f, 1.0f, 1.0f);
    CreateBuffer();
    mPhase = float(gRandom.Next(360));
}

Flag::~Flag() { ReleaseBuffer(); }

void Flag::ReleaseBuffer() {
    platform::RenderDevice* device = mOwner ? mOwner->Device() : nullptr;
    if (mBuffer && device) device->ReleaseBuffer(mBuffer);
    mBuffer = 0;
}

void Flag::CreateBuffer() {
    ReleaseBuffer();
    if (mSegments < 1) mSegments = 1;
    mVertexCount = 2 * mSegments + 2;
    mSegmentLength = mLength / float(mSegments);
    mVertices.assign(size_t(mVertexCount), platform::MeshVertex{});
    platform::RenderDevice* device = mOwner ? mOwner->Device() : nullptr;
    if (device && device->HasDevice())
        mBuffer = device->CreateVertexBuffer(uint32_t(mVertexCount) * sizeof(platform::MeshVertex),
                                             true);
    mLastFrame = -1;
}

namespace {

// Moves v so that it lies exactly `length` from prev in x and z, keeping
// its height.
void PullTo(const platform::MeshVertex& prev, platform::MeshVertex& v, float length) {
    Vec3 d(v.x - prev.x, v.y - prev.y, v.z - prev.z);
    d.SetLength(length);
    v.x = prev.x + d.x;
    v.z = prev.z + d.z;
}

}  // namespace

void Flag::Rebuild() {
    const int columns = mSegments + 1;
    auto top = [this](int i) -> platform::MeshVertex& { return mVertices[size_t(2 * i)]; };
    auto bottom = [this](int i) -> platform::MeshVertex& { return mVertices[size_t(2 * i + 1)]; };
    const float h = mHeight * 0.5f;
    for (int i = 0; i < columns; ++i) {
        const float x = float(i) * mSegmentLength;
        const float t = x / mLength;
        const float angle = (t * 360.0f - mPhase) * mFrequency;
        const float swing = t * mAmplitude;
        // The top and bottom edges swing a quarter wave apart, which
        // twists the cloth.
        top(i) = {swing * gMath.SinDeg(angle), 0.0f, x, 0, 0, 0, t, 0.0f};
        bottom(i) = {swing * gMath.CosDeg(angle), -mHeight, x, 0, 0, 0, t, 1.0f};
        if (i > 0) {
            PullTo(top(i - 1), top(i), mSegmentLength);
            PullTo(bottom(i - 1), bottom(i), mSegmentLength);
        }
    }
    if (mPennant) {
        // The two edges meet halfway down at the free end.
        for (int i = 0; i < columns; ++i) {
            const float e = h * (1.0f - top(i).u);
            top(i).y = h + e - mHeight;
            bottom(i).y = h - e - mHeight;
        }
    }
    // One normal per segment, half length, shared by both vertices of the
    // column after it (the pole's column takes the first segment's).
    for (int i = 0; i < columns; ++i) {
        const int segment = i == 0 ? 0 : i - 1;
        const float dx = top(segment).x - top(segment + 1).x;
        const float dz = top(segment).z - top(segment + 1).z;
        const Vec3 n = Vec3(-dz, (dx - dz) * 0.5f + 8.0f, dx).Normalized() * 0.5f;
        for (platform::MeshVertex* v : {&top(i), &bottom(i)}) {
            v->nx = n.x;
            v->ny = n.y;
            v->nz = n.z;
        }
    }
    platform::RenderDevice* device = mOwner ? mOwner->Device() : nullptr;
    if (!mBuffer || !device) return;
    const uint32_t bytes = uint32_t(mVertices.size() * sizeof(platform::MeshVertex));
    if (void* p = device->LockBuffer(mBuffer, 0, bytes)) {
        std::memcpy(p, mVertices.data(), bytes);
        device->UnlockBuffer(mBuffer);
    }
}

void Flag::Draw(const Matrix& world, const Material* material) {
    if (!mOwner) return;
    if (mOwner->mFrameNumber != mLastFrame) {
        Rebuild();
        mLastFrame = mOwner->mFrameNumber;
    }
    mOwner->SetWorld(world);
    if (!mOwner->mFrustum->SphereVisible(0.0f, 0.0f, 0.0f, std::max(mLength, mHeight))) return;
    // Into 3D first, so that the mode switch cannot turn culling back on
    // under the cloth, whose back must show.
    mOwner->Begin3D();
    const platform::CullMode saved = mOwner->DeviceCullMode();
    mOwner->RestoreDeviceCullMode(platform::CullMode::None);
    mOwner->SetMaterial(material ? *material : mMaterial);
    const uint32_t triangles = uint32_t(mVertexCount - 2);
    if (mBuffer) {
        mOwner->SetStreamSource(mBuffer, sizeof(platform::MeshVertex));
        mOwner->DrawPrimitive(platform::Primitive::TriangleStrip, 0, triangles);
    } else {
        mOwner->DrawPrimitiveUP(platform::Primitive::TriangleStrip, triangles, mVertices.data(),
                                sizeof(platform::MeshVertex));
    }
    mOwner->RestoreDeviceCullMode(saved);
}
