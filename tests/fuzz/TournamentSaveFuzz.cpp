// "DATA\TOURNAMENT.SAV" over hostile bytes: a save is taken only when it is
// exactly its 151 bytes with a race number, a difficulty and flags the game
// has; what is taken writes back to the same bytes and reads back the same.
#include <cstring>
#include <vector>

#include "game/core/Tournament.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tournament::SavedRun run;
    if (!Tournament::DecodeSave(data, size, run)) return 0;
    FUZZ_CHECK(size == Tournament::kSaveSize);
    FUZZ_CHECK(run.raceNumber >= 0 && run.raceNumber < Tournament::kRaceCount);
    FUZZ_CHECK(run.difficulty >= 0 && run.difficulty <= 2);
    // The hub indexes both the titles and the snapshots by the race number.
    FUZZ_CHECK(Tournament::RaceTitleOf(run.raceNumber) != nullptr);
    FUZZ_CHECK(run.timeAfter[0] == 0 && run.scoreAfter[0] == 0);

    const std::vector<uint8_t> bytes = Tournament::EncodeSave(run);
    FUZZ_CHECK(bytes.size() == size);
    FUZZ_CHECK(std::memcmp(bytes.data(), data, size) == 0);
    Tournament::SavedRun again;
    FUZZ_CHECK(Tournament::DecodeSave(bytes.data(), bytes.size(), again));
    FUZZ_CHECK(Tournament::EncodeSave(again) == bytes);
    return 0;
}
