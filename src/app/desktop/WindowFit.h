#pragma once
#include <optional>
#include <vector>

namespace app {

/// Where a window goes and how big it is, worked out from the displays' usable bounds (the
/// screen less its panels and docks) alone, so it can be checked without a display.
class WindowFit {
public:
    /// A rectangle in the desktop's pixels (y down), as the window system gives display bounds.
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
        bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    };
    struct Point {
        int x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    /// What the window system draws around the window's inside (title bar, frame).
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    /// The smallest inside the game lays out in.
    static constexpr int kMinWidth = 180, kMinHeight = 320;

    /// The inside of the window: `width` × `height` shrunk (keeping its shape) until it and its
    /// borders fit on the display, placed at `place` (the inside's top-left corner) when the
    /// window lies wholly on one display there, else moved onto the display that shows most of
    /// it (or the first display, when none does) and kept inside its bounds. Without a place,
    /// centred on the first display. With no display at all, the size as asked at (0, 0).
    static Rect choose(const std::vector<Rect>& displays, int width, int height, std::optional<Point> place,
                       Borders borders);
    /// `width` × `height` shrunk, keeping its shape, to fit inside `room` with `borders` around it.
    static Rect fit(int width, int height, Rect room, Borders borders);
    /// Whether a window of that inside fits on the display with its borders.
    static bool fits(int width, int height, Rect room, Borders borders);
    /// The display most of `window` lies on, or -1 when it lies on none.
    static int displayOf(const std::vector<Rect>& displays, Rect window);
};

}  // namespace app
