/*
 * Runs a field of sixteen popping cylinders, a trapdoor and a magnifyer that follows balls, over a
 * backdrop of clouds. Touches in OnEvent count balls on and off the field, and while that count is
 * not zero UpdateClock runs a timer that pops a random pattern. CreateObject files each cylinder
 * under its number from 1 to 16, which is how the patterns find it. Guarded switches the
 * cylinders, the magnifyer and the trapdoor's pop off together, so those paths ask it first.
 */
#include "game/courses/BoardLevel9.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Magnifyer.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/SkyPopCylinder.h"
#include "game/courses/SkyTrapdoor.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel9::kRaceNumber); }

// The extras of the course's row, in order.
constexpr size_t kPillarMesh = 0;
constexpr size_t kGlassMesh = 1;
constexpr size_t kCylinderTemplate1 = 2;
constexpr size_t kCylinderTemplate2 = 3;
constexpr size_t kTrapdoorTemplate = 4;
constexpr size_t kCloudSprite = 5;

constexpr float kNearPlane = 20.0f;
constexpr float kTickVolume = 1.0f;

// Cylinders are numbered in four rows of four, so 6, 7, 10 and 11 are the middle square and kRing
// holds the twelve around the edge.
const int kCentre[] = {6, 7, 10, 11};
const int kRing[] = {1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 16};

}  // namespace

BoardLevel9::BoardLevel9(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

BoardLevel9::~BoardLevel9() {
    // The magnifyer was built with a pointer to this board and is not on the update list, so it is
    // let go separately, before the course's objects.
    mMagnifyer.reset();
    courses::DeleteCourseObjects(*this);
}

// A board without a game also counts as guarded. Code that has passed a !Guarded() test may
// therefore use Game without checking it for null.
bool BoardLevel9::Guarded() const { return Game == nullptr || Game->mDifficulty == GameApp::kPipsqueak; }

// Lays the two templates out like a chessboard. Number 1 is an even place in an even row and gives
// 1, number 5 starts the next row and gives 2, and number 6 gives 1 again. Zero means the number
// is off the field.
int BoardLevel9::CylinderTemplate(int number) {
    if (number < 1 || number > kCylinderCount) return 0;
    const int k = number - 1;
    const bool evenRow = (k / 4) % 2 == 0;  // rows 1 and 3
    const bool even = k % 2 == 0;
    return evenRow == even ? 1 : 2;
}

std::vector<int> BoardLevel9::PatternCylinders(int draw, Random& random) {
    std::vector<int> out;
    switch (draw) {
        case 0: out.assign(std::begin(kCentre), std::end(kCentre)); break;
        // The limit of 3 to 7 is drawn again before each addition, so the list ends with three to
        // seven entries.
        case 1: {
            // At least three, each drawn afresh; one may come twice.
            out.push_back(random.Next(kCylinderCount) + 1);
            while (int(out.size()) < random.Next(5) + 3) out.push_back(random.Next(kCylinderCount) + 1);
            break;
        }
        case 2:
            for (int n = 1; n <= kCylinderCount; ++n) out.push_back(n);
            break;
        case 3: out.assign(std::begin(kRing), std::end(kRing)); break;
        case 4: {
            // One whole row: r = 2 gives 9, 10, 11 and 12.
            const int r = random.Next(4);
            for (int n = 4 * r + 1; n <= 4 * r + 4; ++n) out.push_back(n);
            break;
        }
        case 5: {
            // One whole column, in steps of four: c = 1 gives 2, 6, 10 and 14.
            const int c = random.Next(4);
            for (int n = c + 1; n <= kCylinderCount; n += 4) out.push_back(n);
            break;
        }
        default: break;
    }
    return out;
}

SkyPopCylinder* BoardLevel9::Cylinder(int number) const {
    // The array is indexed by the number itself. A number in range can still give null when the
    // course has no such cylinder.
    return number >= 1 && number <= kCylinderCount ? mCylinders[number] : nullptr;
}

void BoardLevel9::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    if (mWorld == nullptr || mWorld->mWorldData == nullptr) return;
    for (const NamedPoint& point : mWorld->mWorldData->mPoints) {
        // The pointer refers into the world's own list of points, so it holds only as long as that
        // list is neither changed nor freed.
        if (nodekeys::HasKey(point.mName, "PILLAR")) mPillars.push_back(&point);
        // The last glass point wins; an earlier glass goes with it.
        if (nodekeys::HasKey(point.mName, "MAGNIFYER") && !Guarded())
            mMagnifyer = std::make_unique<Magnifyer>(this, point.mPosition, mTemplates.GetMesh(kGlassMesh));
    }
    mCloudPoint = mWorld->FindPoint("CLOUDSCAPE");
    // The sky course is drawn with half the usual depth and fog.
    if (Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr) {
        // At a quality of 1 the fog starts at 1000 and ends at 2050, and at 0 it runs from 500 to
        // 950. The far plane lies where the fog ends, so what is cut off there has already faded
        // out.
        const float q = graphics->mTextureQuality;
        const float farPlane = (2200.0f * q + 1900.0f) / 2.0f;
        graphics->SetFogRange((1000.0f * q + 1000.0f) / 2.0f, farPlane);
        graphics->SetDepthRange(kNearPlane, farPlane);
    }
}

void BoardLevel9::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    if (nodekeys::HasKey(name, "POPCYLINDER")) {
        if (Guarded()) return;
        // The number is also the index into mCylinders below, so the test for kind 0 keeps a bad
        // number from writing outside the array.
        const int number = nodekeys::NumberAfter(name, "POPCYLINDER");
        const int kind = CylinderTemplate(number);
        MeshWorld* source = mTemplates.World(kind == 1 ? kCylinderTemplate1 : kCylinderTemplate2);
        // A number off the field makes no cylinder.
        if (kind == 0 || source == nullptr) return;
        auto* cylinder = new SkyPopCylinder(this, point.mPosition, *source);
        // A second point of one number leaves the first on the field but
        // out of the patterns.
        mCylinders[number] = cylinder;
        mUpdateList.Add(cylinder);
        object = cylinder;
        collider = cylinder->TakeCollision();
        return;
    }
    if (nodekeys::HasKey(name, "TRAPDOOR")) {
        MeshWorld* source = mTemplates.World(kTrapdoorTemplate);
        if (source == nullptr) return;
        // The point's turn is reversed for the door: 90 degrees on the point becomes 270 here.
        auto* door = new SkyTrapdoor(this, point.mPosition, 360.0f - point.mRotation.y, *source);
        mTrapdoor = door;
        mUpdateList.Add(door);
        object = door;
        collider = door->TakeCollision();
    }
}

void BoardLevel9::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr) {
        if (nodekeys::IsWhole(name, "E:PEGS")) {
            // The flag belongs to the ball, so touching the part again while it is set does not
            // count the same ball twice. Leaving uses a second flag in the same way.
            if (ball->mCourseValues[kPegsEntered] == 0) {
                ball->mCourseValues[kPegsEntered] = 1;
                ++mPegCount;
            }
        } else if (nodekeys::IsWhole(name, "E:TRAPPOP")) {
            if (!Guarded() && mTrapdoor != nullptr) mTrapdoor->Pop();
        } else if (nodekeys::IsWhole(name, "E:NOPEGS")) {
            if (ball->mCourseValues[kPegsLeft] == 0) {
                ball->mCourseValues[kPegsLeft] = 1;
                --mPegCount;
            }
        } else if (nodekeys::IsWhole(name, "E:HEATON")) {
            // A ball that is already a target is not reported again, however long it stays on the
            // part.
            if (!Guarded() && mMagnifyer && !mMagnifyer->Targets(ball)) mMagnifyer->Touch(ball);
        } else if (nodekeys::IsWhole(name, "E:HEATOFF") || nodekeys::IsWhole(name, "E:LIMIT")) {
            if (!Guarded() && mMagnifyer) mMagnifyer->Remove(ball);
        }
    }
    Board::OnEvent(ball, touch);
}

void BoardLevel9::UpdateClock() {
    if (!Guarded() && mMagnifyer) mMagnifyer->Update();
    Board::UpdateClock();
    // The timer stands still while nobody is on the field and carries on from the same value
    // afterwards.
    if (mPegCount == 0 || Guarded()) return;
    if (--mPopTimer > 0) return;
    mPopTimer = kPopTicks;
    // The tick is heard from one fixed cylinder, whichever ones pop. If the course lacks that one
    // the tick is silent, but the pattern still pops.
    if (SkyPopCylinder* heard = mCylinders[kTickCylinder]; heard != nullptr && Game->mSoundPlatformtick != nullptr)
        Game->mSoundPlatformtick->PlayAt(heard->mHome.x, heard->mHome.y, heard->mHome.z, kTickVolume);
    PopPattern();
}

// The draw of 0..5 covers the six patterns. Numbers without a cylinder are skipped, and a number
// listed twice gets two Pop calls.
void BoardLevel9::PopPattern() {
    for (int number : PatternCylinders(gRandom.Next(6), gRandom))
        if (SkyPopCylinder* cylinder = Cylinder(number)) cylinder->Pop();
}

void BoardLevel9::ForgetBall(Ball* ball) {
    // The magnifyer may still hold this ball as a target, so it is told as well. This is not tied
    // to the difficulty.
    if (mMagnifyer) mMagnifyer->ForgetBall(ball);
    Board::ForgetBall(ball);
}

void BoardLevel9::DrawWorld() {
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    if (graphics != nullptr) {
        // The clouds behind everything: no fog, no depth written.
        const float q = graphics->mTextureQuality;
        graphics->SetDepthRange(kNearPlane, kSkyFarPlane);
        // With depth writing off the clouds leave nothing for the course to be tested against, so
        // everything drawn later covers them. Depth writing, fog and the depth range are set again
        // before the board draws.
        graphics->SetDepthWrite(false);
        graphics->SetFogEnable(false, true);
        if (Sprite* clouds = mTemplates.GetSprite(kCloudSprite))
            clouds->DrawBillboard(mCloudPoint.x, mCloudPoint.y, mCloudPoint.z, kCloudScale, nullptr);
        graphics->SetFogEnable(true, true);
        graphics->SetDepthWrite(true);
        graphics->SetDepthRange(kNearPlane, 2.0f * (2200.0f * q + 1900.0f));
    }
    Board::DrawWorld();
    // All pillars share one mesh, drawn once for each stored point and moved there without turning
    // or scaling.
    Mesh* pillar = mTemplates.GetMesh(kPillarMesh);
    if (pillar == nullptr) return;
    for (const NamedPoint* point : mPillars) {
        Matrix at;
        at.Translate(point->mPosition.x, point->mPosition.y, point->mPosition.z);
        pillar->DrawAt(at);
    }
}

void BoardLevel9::DrawBalls() {
    Board::DrawBalls();
    // Drawn after the balls, so the magnifyer comes on top of what is already in the picture.
    if (!Guarded() && mMagnifyer) mMagnifyer->Draw();
}
