#pragma once
// The sixteen ranks a score earns, with the pictures shown beside them.

#include <cstdint>
#include <string>

constexpr int kRankCount = 16;

// The lowest score of each rank, ascending.
extern const int32_t RankThresholds[kRankCount];
extern const char* const RankTitles[kRankCount];

// The last rank whose threshold is at most the score (0 below all).
int RankOf(float score);
// "textures\ranks\<rank + 1>.jpg".
std::string RankPictureFile(int rank);
