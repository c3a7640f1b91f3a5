/*
 * Carries out the setup, loading and teardown that race courses share, working directly on the
 * board's fields. A course row supplies the values: SetUpRaceBoard copies them and may set an
 * unlock flag, and LoadLevel builds the level from the row's world path. DeleteCourseObjects
 * undoes the placement of objects and leaves the lists empty, so a second call finds nothing to
 * delete.
 */
#include "game/courses/CoursePattern.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace courses {

void SetUpRaceBoard(Board& board, const CourseRow& row) {
    board.mDebugName = row.debugName;
    board.mTitle = row.title;
    if (GameApp* game = board.Game) GrantUnlock(game->mUnlockFlags, game->mDifficulty, row);
    board.mTintR = row.tint.r;
    board.mTintG = row.tint.g;
    board.mTintB = row.tint.b;
    board.LoadRaceData(row.raceKey);
    board.mMusic = row.music;
    board.mCameraDistance = row.cameraDistance;
    board.mLastCourse = row.lastCourse;
}

void GrantUnlock(bool (&flags)[25], int difficulty, const CourseRow& row) {
    static_assert(GameApp::kUnlockFlagCount == 25);
    if (difficulty == GameApp::kPipsqueak) return;
    // Any index outside 0 to 24 means no flag is set, which also keeps the write inside the array.
    if (row.unlockIndex < 0 || row.unlockIndex >= GameApp::kUnlockFlagCount) return;
    flags[row.unlockIndex] = true;
}

void LoadLevel(Board& board, const CourseRow& row) {
    Graphics* graphics = board.Game != nullptr ? board.Game->mGraphics : nullptr;
    board.mWorld = new MeshWorld(graphics, row.levelWorld);
    // The collision world is built from the level world, so that one must exist first.
    board.mCollision = new MeshCollision(*board.mWorld);
}

void DeleteCourseObjects(Board& board) {
    for (int32_t i = 0; i < board.mColliders.Count(); ++i) {
        MeshCollision* collider = board.mColliders.Get(i);
        // The level's collision world lists the collider too and would keep a dangling pointer if
        // it were deleted first. Colliders go before the objects whose worlds they read.
        if (board.mCollision != nullptr) board.mCollision->RemoveFromColliderList(collider);
        delete collider;
    }
    board.mColliders.Clear();
    board.mUpdateList.Clear();
    board.mMousetraps.Clear();
    // The course world draws its attached objects: it lets go of them first.
    if (board.mWorld != nullptr && board.mWorld->mWorldData != nullptr) {
        auto& attached = board.mWorld->mWorldData->mAttached;
        for (int32_t i = 0; i < board.mObjects.Count(); ++i)
            std::erase(attached, board.mObjects.Get(i));
    }
    for (int32_t i = 0; i < board.mObjects.Count(); ++i) delete board.mObjects.Get(i);
    board.mObjects.Clear();
}

}  // namespace courses
