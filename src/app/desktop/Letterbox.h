#pragma once
#include <algorithm>

#include "engine/Vec2.h"

namespace app {

/// Where the portrait game view sits inside a window of another shape: the largest rectangle of
/// the game's aspect, centred, with bars on the two other sides. Window coordinates have y down
/// (as SDL reports them); game coordinates are the engine's screen pixels with y up.
struct Letterbox {
    float scale = 1;   ///< window units per game pixel
    eng::Vec2 origin;  ///< top-left corner of the game view in window units
    eng::Vec2 size;    ///< size of the game view in window units

    static Letterbox fit(eng::Vec2 window, eng::Vec2 game) {
        Letterbox b;
        b.scale = game.x > 0 && game.y > 0 ? std::min(window.x / game.x, window.y / game.y) : 1;
        if (!(b.scale > 0)) b.scale = 1;
        b.size = game * b.scale;
        b.origin = (window - b.size) * 0.5f;
        return b;
    }
    /// The game's screen for a window: as tall as `portrait` and as wide as the window's shape
    /// allows when the window is wider than it (the world and the layout use the width);
    /// `portrait` itself in a narrower window, which then gets bars above and below.
    static eng::Vec2 gameSize(eng::Vec2 window, eng::Vec2 portrait) {
        if (window.y <= 0 || portrait.y <= 0 || window.x * portrait.y <= window.y * portrait.x) return portrait;
        return {portrait.y * window.x / window.y, portrait.y};
    }
    /// A window point (y down) as a game pixel (y up); points in the bars lie outside 0..game.
    eng::Vec2 toGame(eng::Vec2 window) const {
        eng::Vec2 local = (window - origin) * (1 / scale);
        return {local.x, size.y / scale - local.y};
    }
    /// A game pixel (y up) as a window point (y down).
    eng::Vec2 toWindow(eng::Vec2 game) const { return {origin.x + game.x * scale, origin.y + size.y - game.y * scale}; }
};

}  // namespace app
