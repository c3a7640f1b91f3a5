#pragma once
// A waving cloth strip on a pole, drawn at the flag points of a course. The
// cloth hangs from y = 0 down to y = -height and runs along +z from the
// pole; the wave is rebuilt at most once per drawn frame however often the
// flag is drawn, into a dynamic vertex buffer.

#include <vector>

#include "framework/graphics/Material.h"
#include "platform/RenderDevice.h"

class Graphics;
class Matrix;

class Flag {
public:
    explicit Flag(Graphics* owner);
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;
    virtual ~Flag();

    // Sizes the vertices and the buffer for the segment count and length;
    // owners that change either call it again.
    void CreateBuffer();
    // Five degrees on; the race board calls it once per clock tick.
    void AdvancePhase() { mPhase += 5.0f; }
    // Draws with the given material, or the flag's own when none.
    void Draw(const Matrix& world, const Material* material = nullptr);
    // Computes the wave into the vertices and the buffer.
    void Rebuild();

    Graphics* mOwner;
    int mSegments = 10;
    std::vector<platform::MeshVertex> mVertices;
    float mLength = 100.0f;
    float mHeight = 75.0f;
    float mSegmentLength = 10.0f;
    float mAmplitude = 20.0f;
    float mFrequency = 1.5f;
    float mPhase = 0.0f;
    int mLastFrame = -1;
    bool mPennant = false;
    Material mMaterial;
    platform::BufferHandle mBuffer = 0;
    int mVertexCount = 0;

private:
    void ReleaseBuffer();
};
