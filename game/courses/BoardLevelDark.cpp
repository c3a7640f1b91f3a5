/*
 * Runs a race lit by lights that follow the players' balls. Load makes one light for each racing
 * player after the level is in place, and UpdateClock then moves the lights along with the balls.
 * CreateObject builds sinking tiles and flickering floors from template worlds, but holds the
 * DFLOOR4 floor back from the update list. OnEvent switches a ball's light off and on, and the
 * count of dark balls decides when that floor runs.
 */
#include "game/courses/BoardLevelDark.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Light.h"
#include "game/core/BadBall.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/DFloor.h"
#include "game/courses/NeonPlatform.h"
#include "game/courses/NodeKeys.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevelDark::kRaceNumber); }

const Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);
// Where a light sits over its ball: above it when made, then also a little
// toward the camera as it follows.
const Vec3 kLightLift(0.0f, 30.0f, 0.0f);
const Vec3 kLightFollow(20.0f, 30.0f, -20.0f);

void PlayAtBall(Sound* sound, const Ball& ball) {
    if (sound != nullptr) sound->PlayAt(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z, 1.0f);
}

}  // namespace

BoardLevelDark::BoardLevelDark(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// Placed objects go first, and the lights floor is one of them, so its pointer is cleared and not
// deleted again. The lights belong to this class and are freed here.
BoardLevelDark::~BoardLevelDark() {
    courses::DeleteCourseObjects(*this);
    mLightsFloor = nullptr;
    for (Light*& light : mLights) {
        delete light;
        light = nullptr;
    }
}

void BoardLevelDark::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    SetUpGlow();
}

// Player two counts only with a record that is not inactive and has a ball; callers rely on this
// before they use that ball.
bool BoardLevelDark::SecondPlayerRaces() const {
    PlayerRecord* second = Game != nullptr ? Game->Record(1) : nullptr;
    return second != nullptr && !second->mInactive && second->mBall != nullptr;
}

// k is the player number, the index in mLights and the slot given to the graphics; SwitchLight
// relies on the three being the same. The slot must be empty on entry, since the old pointer is
// overwritten and not freed. Without graphics the light is still made and kept.
void BoardLevelDark::MakeLight(int k, Ball& ball) {
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    auto* light = new Light(graphics);
    light->mType = Light::kPoint;
    light->mDiffuse = Color(10.0f, 10.0f, 0.0f, 1.0f);
    const Vec3 at = ball.mPosition + kLightLift;
    light->SetPosition(at.x, at.y, at.z);
    light->mRange = kLightRange;
    light->Apply();
    if (graphics != nullptr) graphics->SetLight(k, light);
    mLights[static_cast<size_t>(k)] = light;
    ball.mShellMaterial.mAmbient = kYellow;
    ball.mShellMaterial.mDiffuse = kYellow;
    ball.mShellMaterial.mEmissive = kYellow;
    ball.mShellMaterial.mTranslucent = false;
}

// Needs the balls that loading creates, so Load calls it last. Enemy balls only get a glowing
// yellow shell; real lights are kept for the two players.
void BoardLevelDark::SetUpGlow() {
    for (int32_t i = 0; i < mBadBalls.Count(); ++i) {
        BadBall* enemy = mBadBalls.Get(i);
        enemy->mGlow = true;
        enemy->mShellMaterial.mEmissive = kYellow;
        enemy->mShellMaterial.mDiffuse = kYellow;
        // kYellow has an alpha of 1, so this comes out false and the shell is drawn opaque.
        enemy->mShellMaterial.mTranslucent = kYellow.a != 1.0f;
    }
    if (Game == nullptr) return;
    if (PlayerRecord* first = Game->Record(0); first != nullptr && first->mBall != nullptr)
        MakeLight(0, *first->mBall);
    if (SecondPlayerRaces()) MakeLight(1, *Game->Record(1)->mBall);
}

void BoardLevelDark::UpdateClock() {
    // The base update comes first, so the lights take the positions the balls have after it.
    Board::UpdateClock();
    if (Game == nullptr) return;
    for (int k = 0; k < kLightCount; ++k) {
        PlayerRecord* record = Game->Record(k);
        if (mLights[static_cast<size_t>(k)] == nullptr || record == nullptr || record->mBall == nullptr) continue;
        // Player two can drop out after the light was made; the light then stays where it last
        // was.
        if (k == 1 && !SecondPlayerRaces()) continue;
        // A ball at (100, 0, 50) puts its light at (120, 30, 30).
        const Vec3 at = record->mBall->mPosition + kLightFollow;
        mLights[static_cast<size_t>(k)]->SetPosition(at.x, at.y, at.z);
    }
}

// Picks a template world by the point's name. An unknown name or a missing template leaves both
// outputs null, so nothing is placed.
void BoardLevelDark::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                  const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    MeshWorld* source = nullptr;
    bool lightsFloor = false;
    bool tile = false;
    if (nodekeys::HasKey(name, "NEONPLATFORM")) {
        source = mTemplates.World(kTileTemplate);
        tile = true;
    } else if (nodekeys::HasKey(name, "DFLOOR1")) {
        source = mTemplates.World(kFloor1Template);
    } else if (nodekeys::HasKey(name, "DFLOOR2")) {
        source = mTemplates.World(kFloor1Template + 1);
    } else if (nodekeys::HasKey(name, "DFLOOR3")) {
        source = mTemplates.World(kFloor1Template + 2);
    } else if (nodekeys::HasKey(name, "DFLOOR4")) {
        source = mTemplates.World(kFloor1Template + 3);
        lightsFloor = true;
    } else if (nodekeys::HasKey(name, "TRODE")) {
        source = mTemplates.World(kTrodeTemplate);
    }
    if (source == nullptr) return;
    if (tile) {
        // The object goes out through one pointer and the collision taken from it through the
        // other, while the update list keeps it ticking.
        auto* platform = new NeonPlatform(this, point.mPosition, *source);
        object = platform;
        collider = platform->TakeCollision();
        mUpdateList.Add(platform);
        return;
    }
    auto* floor = new DFloor(this, point.mPosition, *source);
    object = floor;
    collider = floor->TakeCollision();
    if (lightsFloor) {
        // Still and unseen (but solid) until the lights go out; the last
        // such point is the one that runs.
        floor->SetPhase(DFloor::kGone, 0);
        mLightsFloor = floor;
    } else {
        mUpdateList.Add(floor);
    }
}

// The owner number doubles as the light index. BallLight checks its range, so an owner beyond the
// two lights gives null.
Light* BoardLevelDark::LightOf(const Ball& ball) const {
    if (!ball.HasOwner()) return nullptr;
    return BallLight(ball.mOwner);
}

// The same sound plays for both directions. The light is handed to the graphics again after its
// flag changes, in the slot MakeLight used.
void BoardLevelDark::SwitchLight(Ball& ball, Light& light, bool on) {
    PlayAtBall(Game != nullptr ? Game->mSoundLightsOff : nullptr, ball);
    light.SetEnabled(on);
    if (Game != nullptr && Game->mGraphics != nullptr) Game->mGraphics->SetLight(ball.mOwner, &light);
}

void BoardLevelDark::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr) {
        if (nodekeys::HasKey(name, "N:NEONPLATFORM")) {
            if (auto* platform = CourseObject::OwnerOf<NeonPlatform>(touch.mWorld)) platform->LightUp();
        } else if (nodekeys::HasKey(name, "E:ZOOP")) {
            if (ball->mEventCooldowns[kZoopCooldown] == 0) {
                PlayAtBall(Game != nullptr ? Game->mSoundZoopDown : nullptr, *ball);
                // The sound stays quiet for this ball until the slot is back at zero, so resting
                // on the surface does not restart it at each touch.
                ball->mEventCooldowns[kZoopCooldown] = kZoopTicks;
            }
        } else if (nodekeys::HasKey(name, "E:LIGHTSOFF")) {
            Light* light = LightOf(*ball);
            // The course value lets each ball go dark once, so repeated touches of the surface are
            // not counted again.
            if (light != nullptr && ball->mCourseValues[kLightsOffValue] == 0) {
                ball->mCourseValues[kLightsOffValue] = 1;
                SwitchLight(*ball, *light, false);
                // Only the first dark ball starts the floor; a second one would put it on the
                // update list twice.
                if (mLightsOff == 0 && mLightsFloor != nullptr) mUpdateList.Add(mLightsFloor);
                ++mLightsOff;
            }
        } else if (nodekeys::HasKey(name, "E:LIGHTSON")) {
            Light* light = LightOf(*ball);
            if (light != nullptr && ball->mCourseValues[kLightsOnValue] == 0) {
                ball->mCourseValues[kLightsOnValue] = 1;
                SwitchLight(*ball, *light, true);
                // With two balls dark the count is 2: the first one relit leaves 1 and the floor
                // keeps running, the second brings it to 0 and stops it. A ball relit without
                // having gone dark could take the count to -1, so it is set back to 0.
                if (--mLightsOff <= 0) {
                    mLightsOff = 0;
                    if (mLightsFloor != nullptr) {
                        // Repeats until nothing is removed, so no entry is left to tick the floor.
                        // The phase is then reset to the unseen state it was placed in.
                        while (mUpdateList.Remove(mLightsFloor)) {
                        }
                        mLightsFloor->SetPhase(DFloor::kGone, 0);
                    }
                }
            }
        }
    }
    Board::OnEvent(ball, touch);
}
