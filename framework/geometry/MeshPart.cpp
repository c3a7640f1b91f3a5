/*
 * Compares names without regard to case and derives a part's world flags from its name.
 */
#include "framework/geometry/MeshPart.h"

#include <cctype>
#include <cstring>

bool NameHasPrefix(const char* text, const char* prefix) {
    if (!text || !prefix) return false;
    for (; *prefix; ++prefix, ++text) {
        if (!*text) return false;
        // The cast matters because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*prefix)))
            return false;
    }
    return true;
}

bool NamesEqualIgnoringCase(const char* a, const char* b) {
    if (!a || !b) return a == b;
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    // At least one text has ended here, so "ab" and "abc" differ: zero against c.
    return *a == *b;
}

void MeshPart::SetFlagsFromName() {
    const char* name = Name();
    mOverlay = NameHasPrefix(name, "O:");
    mTransparent = NameHasPrefix(name, "T:");
    mGlass = NameHasPrefix(name, "N:GLASS");
    mHidden = NameHasPrefix(name, "E:");
    // Relies on the hidden flag set just above. A name starting with "N:GLASS" is therefore both
    // glass and event.
    mEvent = mHidden || NameHasPrefix(name, "N:");
    mNoShadow = name && std::strstr(name, "(NOSHADOW)");
    mWantZ = name && std::strstr(name, "(WANTZ)");
    mNoCollide = name && std::strstr(name, "(NOCOLLIDE)");
}

int MeshPart::StripTriangleTotal() const {
    int total = 0;
    for (const auto& s : mStrips) total += s.mTriangleCount;
    return total;
}
