#include <algorithm>

#include "platform/Window.h"

namespace platform {

void PlaceOnDesktop(const DesktopArea& desktop, const FrameEdges& frame, int32_t w, int32_t h, int32_t& x,
                    int32_t& y) {
    auto place = [](int32_t preferred, int32_t start, int32_t length, int32_t before, int32_t after,
                    int32_t size) {
        int32_t at = preferred;
        // Past the far edge: back until the window ends there; a window too
        // big for the desktop then starts at its near edge.
        at = std::min(at, start + length - after - size);
        return std::max(at, start + before);
    };
    x = place(kWindowedLeft + desktop.x, desktop.x, desktop.width, frame.left, frame.right, w);
    y = place(kWindowedTop + desktop.y, desktop.y, desktop.height, frame.top, frame.bottom, h);
}

}  // namespace platform
