#pragma once
// One named song of a music module: where in the module's order list it starts.

#include <cstdint>
#include <string>

struct Song {
    std::string mName;
    int32_t mOrder = 0;
};
