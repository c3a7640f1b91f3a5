/*
 * Records a ball as one heap-allocated frame per capture and plays the frames back onto a ghost
 * ball by index. Capture feeds Record, while Replay shows whatever PlaybackFrame returns and
 * leaves the index alone, so the caller must also call AdvancePlayback to move on. StartTimeTrial
 * settles which recording survives between runs, and takes both pointers by reference because it
 * deletes and replaces what they point to.
 */
#include "game/core/GhostRecorder.h"

#include <cstring>

#include "game/core/Ball.h"

GhostRecorder::GhostRecorder() : mFrames(List::kUnsorted) {}

GhostRecorder::~GhostRecorder() {
    for (int32_t k = 0; k < mFrames.Count(); ++k) delete mFrames.Get(k);
    mFrames.Clear();
}

void GhostRecorder::Capture(const Ball* ball) {
    if (!ball) return;
    GhostFrame frame;
    frame.x = ball->mPosition.x;
    frame.y = ball->mPosition.y;
    frame.z = ball->mPosition.z;
    frame.facingX = ball->mFacing[0];
    frame.facingZ = ball->mFacing[1];
    frame.runFrame = ball->mRunFrame;
    frame.gravityMode = int8_t(ball->mGravityMode);
    frame.tilt1 = ball->mTilt1;
    frame.tilt2 = ball->mTilt2;
    frame.radius = ball->mRadius;
    Record(frame);
}

bool GhostRecorder::Record(const GhostFrame& frame) {
    // The limit is 30 * 60 * 88 = 158400 frames; past it Capture drops snapshots silently, as it
    // ignores this result.
    if (IsFull()) return false;
    mFrames.Add(new GhostFrame(frame));
    return true;
}

void GhostRecorder::Replay(Ball* ghostBall) const {
    const GhostFrame* frame = PlaybackFrame();
    if (!frame || !ghostBall) return;
    // The shell's next roll step turns it by the move from the frame shown
    // last to this one.
    const Vec3& shown = ghostBall->mPosition;
    // The first call saves the matrix's own old position as the previous one; the second passes
    // false so that this starting point survives and only the end of the move changes.
    ghostBall->mRollMatrix.SetPosition(shown.x, shown.y, shown.z, true);
    ghostBall->mRollMatrix.SetPosition(frame->x, frame->y, frame->z, false);
    ghostBall->mPosition = Vec3(frame->x, frame->y, frame->z);
    ghostBall->mFacing[0] = frame->facingX;
    ghostBall->mFacing[1] = frame->facingZ;
    ghostBall->mRunFrame = frame->runFrame;
    ghostBall->mGravityMode = GravityMode(frame->GravityMode());
    ghostBall->mTilt1 = frame->tilt1;
    ghostBall->mTilt2 = frame->tilt2;
    ghostBall->mRadius = frame->radius;
}

void GhostRecorder::AdvancePlayback() {
    // With 3 frames, index 2 steps to 3 and is pulled back to 2.
    ++mPlaybackIndex;
    // An empty recording holds at -1, which shows nothing.
    if (mPlaybackIndex >= mFrames.Count()) mPlaybackIndex = mFrames.Count() - 1;
}

const GhostFrame* GhostRecorder::PlaybackFrame() const {
    if (mPlaybackIndex < 0 || mPlaybackIndex >= mFrames.Count()) return nullptr;
    return mFrames.Get(mPlaybackIndex);
}

void GhostRecorder::SetRaceName(const char* name) {
    if (!name) name = "";
    const size_t length = strnlen(name, kRaceNameSize - 1);
    std::memcpy(mRaceName, name, length);
    mRaceName[length] = '\0';
}

void GhostRecorder::StartTimeTrial(GhostRecorder*& current, GhostRecorder*& best, const char* raceTitle) {
    if (current && best) {
        // Lower is better, and an unfinished run holds kNoTime, so it loses to a finished best
        // without a separate test.
        if (current->mTime < best->mTime) {
            delete best;
            best = current;
        } else {
            delete current;
        }
    } else if (current) {
        if (current->mTime != kNoTime) {
            best = current;
        } else {
            delete current;
        }
    }
    // The old recording is by now either deleted or held by best, so overwriting the pointer leaks
    // nothing.
    current = new GhostRecorder();
    current->SetRaceName(raceTitle);
    // A ghost only races on the course it was recorded on.
    if (best && std::strcmp(best->mRaceName, current->mRaceName) != 0) {
        delete best;
        best = nullptr;
    }
}
