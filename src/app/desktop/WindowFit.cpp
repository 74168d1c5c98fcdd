#include "app/desktop/WindowFit.h"

#include <algorithm>

namespace app {

namespace {

long long overlap(const WindowFit::Rect& a, const WindowFit::Rect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

bool WindowFit::fits(int width, int height, Rect room, Borders b) {
    return width + b.left + b.right <= room.w && height + b.top + b.bottom <= room.h;
}

WindowFit::Rect WindowFit::fit(int width, int height, Rect room, Borders b) {
    const long long roomW = std::max(room.w - b.left - b.right, kMinWidth);
    const long long roomH = std::max(room.h - b.top - b.bottom, kMinHeight);
    Rect r{0, 0, width, height};
    if (r.w > roomW || r.h > roomH) {
        // Whole pixels along the side that limits it, the other side in proportion (rounded down).
        if (roomW * height <= roomH * width) {
            r.w = static_cast<int>(roomW);
            r.h = static_cast<int>(roomW * height / width);
        } else {
            r.h = static_cast<int>(roomH);
            r.w = static_cast<int>(roomH * width / height);
        }
    }
    // Never below the smallest layout, whatever the display says.
    r.w = std::max(r.w, std::min(width, kMinWidth));
    r.h = std::max(r.h, std::min(height, kMinHeight));
    return r;
}

int WindowFit::displayOf(const std::vector<Rect>& displays, Rect window) {
    int best = -1;
    long long most = 0;
    for (std::size_t i = 0; i < displays.size(); ++i)
        if (long long o = overlap(displays[i], window); o > most) most = o, best = static_cast<int>(i);
    return best;
}

WindowFit::Rect WindowFit::choose(const std::vector<Rect>& displays, int width, int height, std::optional<Point> place,
                                  Borders b) {
    if (displays.empty()) return {0, 0, width, height};
    // The whole window, borders and all, as it stood.
    int on = 0;
    if (place) {
        const Rect outer{place->x - b.left, place->y - b.top, width + b.left + b.right, height + b.top + b.bottom};
        on = std::max(0, displayOf(displays, outer));
    }
    const Rect& room = displays[static_cast<std::size_t>(on)];
    Rect r = fit(width, height, room, b);
    if (!place) {
        r.x = room.x + (room.w - (r.w + b.left + b.right)) / 2 + b.left;
        r.y = room.y + (room.h - (r.h + b.top + b.bottom)) / 2 + b.top;
        return r;
    }
    // Kept where it was, pushed back inside the display where it stuck out (the top-left
    // corner wins when the window is larger than the display: the title bar stays reachable).
    r.x = std::max(std::min(place->x, room.x + room.w - b.right - r.w), room.x + b.left);
    r.y = std::max(std::min(place->y, room.y + room.h - b.bottom - r.h), room.y + b.top);
    return r;
}

}  // namespace app
