#pragma once
// The steps every race course shares, so a course class holds only what is
// its own: its row of the course table, its templates, its CreateObject
// and its overrides.
//
//   constructor: Board(game), then SetUpRaceBoard (debug name, title,
//                unlock, tint, race data, music, camera distance), then the
//                course's templates;
//   Load:        LoadLevel (the level world and its collision), Board::Load,
//                Start, then the course's own finishing steps;
//   destructor:  DeleteCourseObjects first, so the objects placed from the
//                course's templates go before the templates do.

#include "game/core/Board.h"
#include "game/courses/CourseTable.h"

class MeshCollision;
class MeshWorld;

namespace courses {

// Construction steps 3 to 8 of the row. The unlock is granted at Normal
// and Frenzied only, as soon as the board is built.
void SetUpRaceBoard(Board& board, const CourseRow& row);
// The unlock a course grants when its board is built: its flag, unless the
// game is at Pipsqueak or the course has none.
void GrantUnlock(bool (&flags)[25], int difficulty, const CourseRow& row);
// Load steps 1 and 2: the level world becomes the board's course world and
// its collision world the board's collision world.
void LoadLevel(Board& board, const CourseRow& row);
// Deletes the board's placed objects and their colliders now (taking the
// colliders out of the collision world first) and empties the lists that
// point at them, so that the board's own destructor finds nothing left.
void DeleteCourseObjects(Board& board);

// A CreateObject step for an object that carries its own collision world:
// the object goes to the board as `object` with that world as `collider`
// and joins the update list.
template <class T>
T* PlaceObject(Board& board, T* made, MeshWorld*& object, MeshCollision*& collider) {
    board.mUpdateList.Add(made);
    object = made;
    collider = made->TakeCollision();
    return made;
}

}  // namespace courses
