#include "tools/content/ContentChecker.h"

namespace content {

const std::vector<BoardEntry>& Boards() {
    static const std::vector<BoardEntry> list = {
        // The Warm-Up race uses nothing beyond what every race board looks for.
        {"Warm-Up race", BoardKind::Race, "levels\\level1", "BEGINNERRACE", "Wumbler Nation", false, {}},
    };
    return list;
}

}  // namespace content
