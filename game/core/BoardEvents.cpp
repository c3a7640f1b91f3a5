#include "game/core/Board.h"

void Board::OnEvent(Ball*, const TouchRecord&) {}
void Board::OnBallBroken(Ball*) {}
void Board::OnMessage(const char*) {}
void Board::UpdateRaceEnd() {}
void Board::UpdateFinish(PlayerRecord*) {}
void Board::SetLockTile() {}
void Board::UnlockArena() {}
void Board::GoToHighScores() {}
bool Board::HasPendingOverlay() const { return false; }
int32_t Board::ArenaFlagOfRace(int32_t) { return -1; }
bool Board::NameMatches(const char*, const char*, Match) { return false; }
