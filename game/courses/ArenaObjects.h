#pragma once
// What the arenas with obstacles share: an obstacle made from a named point
// joins the board's update list and comes back with its own collision world
// as its collider; the board's spawner takes both.

#include "game/core/Board.h"

namespace courses {

template <class T>
T* PlaceArenaObject(Board& board, T* made, MeshWorld*& object, MeshCollision*& collider) {
    board.mUpdateList.Add(made);
    object = made;
    collider = made->TakeCollision();
    return made;
}

}  // namespace courses
