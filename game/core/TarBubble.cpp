/*
 * Brings a bubble up from below its place, lets it rest for a random time and pops it with one of
 * two sounds. Update shrinks mRise first and starts the wait only when that is zero, then returns
 * false to end the bubble.
 */
#include "game/core/TarBubble.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"

namespace {
// Ticks a risen bubble rests before it pops: 25..49.
float RestTicks() { return float(25 + gRandom.Next(25, false)); }
}  // namespace

TarBubble::TarBubble(GameApp* app, const TypedList<NamedPoint>& points) : mApp(app), mWait(RestTicks()) {
    // An empty list leaves the bubble without a place: it is not drawn, and its first Update ends
    // it without a sound.
    const NamedPoint* point = points.Count() > 0 ? points.Get(gRandom.Next(points.Count(), false)) : nullptr;
    if (point)
        mPosition = point->mPosition;
    else
        mHasPlace = false;
}

TarBubble::TarBubble(GameApp* app, float x, float y, float z)
    : mApp(app), mPosition(x, y, z), mWait(RestTicks()) {}

bool TarBubble::Update() {
    if (!mHasPlace) return false;
    mRise *= kRiseDecay;
    // Multiplying only brings the rise near zero, so it is set to exactly zero here for the test
    // below to pass.
    if (mRise < kRiseDone) mRise = 0.0f;
    if (mRise != 0.0f) return true;
    mWait -= 1.0f;
    if (mWait > 0.0f) return true;
    if (mApp) {
        Sound* pop = gRandom.Next(2, false) == 0 ? mApp->mSoundBubble1 : mApp->mSoundBubble2;
        if (pop) pop->PlayAt(mPosition.x, mPosition.y, mPosition.z, kPopVolume);
    }
    return false;
}

void TarBubble::Draw(Graphics&) {
    Mesh* mesh = mApp ? mApp->mMeshTarbubble : nullptr;
    if (!mHasPlace || !mesh) return;
    Matrix world;
    world.Scale(kMeshScale);
    world.Translate(mPosition.x, mPosition.y - mRise - kRestDepth, mPosition.z);
    mesh->DrawAt(world);
}
