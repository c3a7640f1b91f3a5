/*
 * Turns a score into a rank index, which selects both the title and the picture file.
 */
#include "game/screens/RankTables.h"

#include <cstdio>

// Must stay in ascending order, since RankOf keeps the last match: 15000 gives rank 3, 14999 gives
// 2.
const int32_t RankThresholds[kRankCount] = {0,     6000,  10000,  15000,  20000,  30000,  40000,  60000,
                                            80000, 100000, 120000, 150000, 175000, 200000, 250000, 350000};

const char* const RankTitles[kRankCount] = {
    "WUMBLER PELLET", "PINKIE",      "OWLBURGER",    "SNAKE SNACK",  "SEWER RAT",    "GUINEA PIG",
    "LAB RAT",        "CHURCH MOUSE", "DOOR MOUSE",  "PET WUMBLER",  "FIELD MOUSE",  "STUNT GERBIL",
    "CITY MOUSE",     "SMALL WONDER", "RAD RODENT RACER", "LORD OF THE CHEESE"};

// Every threshold is tried; a later match wins.
int RankOf(float score) {
    int rank = 0;
    for (int i = 0; i < kRankCount; ++i)
        if (float(RankThresholds[i]) <= score) rank = i;
    return rank;
}

std::string RankPictureFile(int rank) {
    // Ranks are held to the table, and files count from 1: -3 gives 1.jpg, 16 gives 16.jpg.
    if (rank < 0) rank = 0;
    if (rank >= kRankCount) rank = kRankCount - 1;
    char name[64];
    std::snprintf(name, sizeof name, "textures\\ranks\\%d.jpg", rank + 1);
    return name;
}
