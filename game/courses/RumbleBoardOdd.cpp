/*
 * Sets up the arena and turns touches on gravity parts into a change of the ball's gravity, read
 * from the tags inside the part's name. For computer players it also replaces the base board's
 * steering with a direct push towards a target ball, on axes chosen by the ball's current gravity.
 */
#include "game/courses/RumbleBoardOdd.h"

#include "game/courses/ArenaTable.h"

#include <memory>
#include <strings.h>

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/XmlReader.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardOdd::kArenaNumber); }
}  // namespace

RumbleBoardOdd::RumbleBoardOdd(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardOdd::~RumbleBoardOdd() = default;

void RumbleBoardOdd::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

// A name holding <TYPE>X</TYPE> sets mode to kGravityNegX and returns true. Case does not matter
// in the content. Unknown content is passed over, leaving mode as it was.
bool RumbleBoardOdd::GravityOf(const char* partName, int32_t& mode) {
    if (partName == nullptr) return false;
    bool found = false;
    XmlReader reader;
    reader.OpenText(partName);
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        if (!tag->NameIs("TYPE")) continue;
        const char* content = tag->Content();
        if (content == nullptr) continue;
        if (strcasecmp(content, "NORMAL") == 0) mode = kGravityDown;
        else if (strcasecmp(content, "X") == 0) mode = kGravityNegX;
        else if (strcasecmp(content, "Z") == 0) mode = kGravityPosZ;
        else continue;
        found = true;
    }
    return found;
}

void RumbleBoardOdd::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr && nodekeys::HasKey(name, "E:GRAVITY")) {
        int32_t mode = -1;
        if (GravityOf(name, mode)) {
            // GravityOf() returned true, so mode is one of three values and the last branch can
            // only be kGravityPosZ.
            if (mode == kGravityDown) ball->SetGravityDown();
            else if (mode == kGravityNegX) ball->SetGravityNegX();
            else ball->SetGravityPosZ();
        }
        // A gravity switch is all the part does.
        return;
    }
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardOdd::GetControlDirection(Vec3& out, int player) {
    if (!IsComputer(player)) {
        Board::GetControlDirection(out, player);
        return;
    }
    // A computer player's ball is pushed directly below, so the direction handed back stays at its
    // default.
    out = Vec3();
    Ball* ball = PlayerBall(player);
    if (ball == nullptr || ball->mNoControlTicks != 0) return;
    // The draw stands first so that it is made on each call, even when the ball has no target; a
    // target is otherwise kept until the draw hits 10.
    if (gRandom.Next(kRetargetOdds) == 10 || ball->mTargetBall == nullptr) {
        ball->mTargetBall = PickTarget(ball, [](const Ball& other) {
            // A ball of nobody has no goal flag.
            const PlayerRecord* owner = other.OwnerRecord();
            return !other.mWaiting && !(owner != nullptr && owner->mFinished);
        });
    }
    const Vec3 d = TowardTarget(*ball) * kComputerPush;
    // Under downward gravity the push loses its height part and stays along the floor.
    if (ball->mGravityMode == kGravityDown) ball->Push(d.x, 0.0f, d.z);
    else ball->Push(0.0f, d.y, d.z);
}
