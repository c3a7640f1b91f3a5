#include "game/screens/Win.h"

#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"

bool Win::EndsRun(const GameApp*, bool lastCourse) { return lastCourse; }

Win::Win(GameApp* game, OverlayHost* board) : Gadget(game), mGame(game), mBoard(board) { mDebugName = kDebugName; }

Win::~Win() = default;

void Win::Update() {}

void Win::Draw(Graphics*) {}
