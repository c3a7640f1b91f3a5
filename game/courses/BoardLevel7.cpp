/*
 * Builds the tilting platforms and the rolling floor of a course, and tells them which balls are
 * on them. CreateObject picks a platform kind by the key in a point's name, copies that kind's row
 * of kTunings into the new object and puts it on the update list. OnEvent later finds the object
 * behind a touched part and adds the ball as its rider. Platform numbers run from 1, while the
 * tuning table, the key list and the templates are indexed from 0, and all three must keep the
 * same order.
 */
#include "game/courses/BoardLevel7.h"

#include <string>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Wavy.h"
#include "game/courses/Wobbly.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel7::kRaceNumber); }

// These fill the columns a platform does not tune. Row 2, for example, locks z and so leaves its z
// tilt at the default.
constexpr float kDefaultTilt = Wobbly::kDefaultMaxTilt;
constexpr float kDefaultSize = Wobbly::kDefaultSize;

// Platforms locked about z rock only forwards and back; platform 3 only
// from side to side, but far.
constexpr BoardLevel7::Tuning kTunings[BoardLevel7::kPlatformKinds] = {
    {false, false, kDefaultTilt, kDefaultTilt, kDefaultSize},  // 1
    {false, true, 8.0f, kDefaultTilt, 100.0f},                 // 2
    {true, false, kDefaultTilt, 25.0f, 150.0f},                // 3
    {false, true, 15.0f, kDefaultTilt, 175.0f},                // 4
    {false, true, 15.0f, kDefaultTilt, 155.0f},                // 5
    {false, false, 10.0f, 10.0f, 150.0f},                      // 6
    {false, true, 20.0f, kDefaultTilt, 100.0f},                // 7
};

// The seven "WOBBLYn" keys, in the order they are tested.
const char* const kPlatformKeys[BoardLevel7::kPlatformKinds] = {"WOBBLY1", "WOBBLY2", "WOBBLY3", "WOBBLY4",
                                                                 "WOBBLY5", "WOBBLY6", "WOBBLY7"};

}  // namespace

const BoardLevel7::Tuning* BoardLevel7::TuningOf(int number) {
    if (number < 1 || number > kPlatformKinds) return nullptr;
    // Number 3 reads index 2, the row with x locked and a z tilt of up to 25.
    return &kTunings[number - 1];
}

BoardLevel7::BoardLevel7(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    // The templates come from the row's extras, and PlatformTemplate relies on the first seven
    // being the platforms in number order.
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

BoardLevel7::~BoardLevel7() { courses::DeleteCourseObjects(*this); }

MeshWorld* BoardLevel7::PlatformTemplate(int number) const {
    if (number < 1 || number > kPlatformKinds) return nullptr;
    return mTemplates.World(size_t(number - 1));
}

void BoardLevel7::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
}

void BoardLevel7::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    // The first key that matches decides the kind and ends the call, so the wave test below is
    // reached only by names without a platform key.
    for (int n = 1; n <= kPlatformKinds; ++n) {
        if (!nodekeys::HasKey(name, kPlatformKeys[n - 1])) continue;
        MeshWorld* source = PlatformTemplate(n);
        // Without its template the point gets no platform, and both results stay null.
        if (source == nullptr) return;
        auto* platform = new Wobbly(this, point.mPosition, *source);
        // The tuning is written before the platform joins the update list, so no update can run
        // with the constructor's values.
        const Tuning& tuning = kTunings[n - 1];
        platform->mLockX = tuning.lockX;
        platform->mLockZ = tuning.lockZ;
        platform->mMaxTiltX = tuning.maxX;
        platform->mMaxTiltZ = tuning.maxZ;
        platform->mSize = tuning.size;
        mUpdateList.Add(platform);
        object = platform;
        collider = platform->TakeCollision();
        return;
    }
    if (nodekeys::HasKey(name, "WAVY1")) {
        // The floor's vertices are rewritten as it rolls: it is built with
        // buffers meant for that.
        Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
        // The flag is shared by the whole graphics object, so it is raised only around the making
        // and Setup of the floor and put down straight after. Left up, it would also apply to
        // meshes built later.
        if (graphics != nullptr) graphics->mDynamicMeshes = true;
        auto* floor = new Wavy(this, point.mPosition, kWaveWorld);
        floor->Setup(kWaveSlices, kWaveAmplitude, kWaveCount, kWavePhaseStep);
        if (graphics != nullptr) graphics->mDynamicMeshes = false;
        mUpdateList.Add(floor);
        object = floor;
        collider = floor->TakeCollision();
    }
}

void BoardLevel7::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // Inactive balls never become riders, but their touches still reach the base board below.
    if (ball != nullptr && ball->mActive && name != nullptr) {
        if (nodekeys::HasKey(name, "N:SQUAREWOBBLY")) {
            // The touched world leads back to the object that owns it. If that is not a platform
            // the result is null and nobody is added.
            if (Wobbly* platform = CourseObject::OwnerOf<Wobbly>(touch.mWorld)) platform->AddRider(ball);
        } else if (nodekeys::HasKey(name, "N:WAVY")) {
            if (Wavy* floor = CourseObject::OwnerOf<Wavy>(touch.mWorld)) floor->AddRider(ball);
        }
    }
    Board::OnEvent(ball, touch);
}
