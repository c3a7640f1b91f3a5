#include "game/core/GhostRecorder.h"

#include <cstring>

GhostRecorder::GhostRecorder() : mFrames(List::kUnsorted) {}

GhostRecorder::~GhostRecorder() {
    for (int32_t k = 0; k < mFrames.Count(); ++k) delete mFrames.Get(k);
    mFrames.Clear();
}

void GhostRecorder::Capture(const Ball* ball) {
    if (!ball) return;
    // Filling a GhostFrame from the ball and recording it waits for Ball.
}

bool GhostRecorder::Record(const GhostFrame& frame) {
    if (IsFull()) return false;
    mFrames.Add(new GhostFrame(frame));
    return true;
}

void GhostRecorder::Replay(Ball* ghostBall) const {
    const GhostFrame* frame = PlaybackFrame();
    if (!frame || !ghostBall) return;
    // Rolling the ghost's shell to the frame and posing it waits for Ball and RollMatrix.
}

void GhostRecorder::AdvancePlayback() {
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
    current = new GhostRecorder();
    current->SetRaceName(raceTitle);
    // A ghost only races on the course it was recorded on.
    if (best && std::strcmp(best->mRaceName, current->mRaceName) != 0) {
        delete best;
        best = nullptr;
    }
}
