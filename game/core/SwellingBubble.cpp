/*
 * Counts down a random wait, then lowers the bubble a little each tick; Update returns false once
 * it has sunk past its limit, which depends on its size.
 */
#include "game/core/SwellingBubble.h"

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"

SwellingBubble::SwellingBubble(GameApp* app, float x, float y, float z)
    : mApp(app),
      mPosition(x, y, z),
      mWait(float(200 + gRandom.Next(100, false))),
      mSize(float(50 + gRandom.Next(50, false)) * 0.01f) {}

bool SwellingBubble::Update() {
    mWait -= 1.0f;
    if (mWait >= 0.0f) return true;
    mSinkDepth += kSinkPerTick;
    // A bubble of size 0.50 sinks 5 units, about 50 ticks at 0.1 each.
    return mSinkDepth <= kSinkDepthPerSize * mSize;
}

void SwellingBubble::Draw(Graphics&) {
    Mesh* mesh = mApp ? mApp->mMeshTarbubble : nullptr;
    if (!mesh) return;
    Matrix world;
    world.Scale(mSize * kMeshScale);
    world.Translate(mPosition.x, mPosition.y - mSinkDepth, mPosition.z);
    mesh->DrawAt(world);
}
