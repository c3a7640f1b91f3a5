#include "game/courses/CoursePattern.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace courses {

void SetUpRaceBoard(Board& board, const CourseRow& row) {
    board.mDebugName = row.debugName;
    board.mTitle = row.title;
    GameApp* game = board.Game;
    if (row.unlockIndex != kNoUnlock && game != nullptr && game->mDifficulty != GameApp::kPipsqueak &&
        row.unlockIndex >= 0 && row.unlockIndex < GameApp::kUnlockFlagCount)
        game->mUnlockFlags[row.unlockIndex] = true;
    board.mTintR = row.tint.r;
    board.mTintG = row.tint.g;
    board.mTintB = row.tint.b;
    board.LoadRaceData(row.raceKey);
    board.mMusic = row.music;
    board.mCameraDistance = row.cameraDistance;
    board.mLastCourse = row.lastCourse;
}

void LoadLevel(Board& board, const CourseRow& row) {
    Graphics* graphics = board.Game != nullptr ? board.Game->mGraphics : nullptr;
    board.mWorld = new MeshWorld(graphics, row.levelWorld);
    board.mCollision = new MeshCollision(*board.mWorld);
}

void DeleteCourseObjects(Board& board) {
    for (int32_t i = 0; i < board.mColliders.Count(); ++i) {
        MeshCollision* collider = board.mColliders.Get(i);
        if (board.mCollision != nullptr) board.mCollision->RemoveFromColliderList(collider);
        delete collider;
    }
    board.mColliders.Clear();
    board.mUpdateList.Clear();
    board.mMousetraps.Clear();
    for (int32_t i = 0; i < board.mObjects.Count(); ++i) delete board.mObjects.Get(i);
    board.mObjects.Clear();
}

}  // namespace courses
