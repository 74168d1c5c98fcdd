#pragma once
#include <optional>

#include "app/desktop/UiRenderer.h"
#include "engine/Engine.h"
#include "engine/Vec2.h"

namespace app {

/// The advertising layer's banner over the game, for every front end that draws it: where the
/// visible banner lies in game pixels, and the player's presses on it. The banner lies over
/// everything: a press that starts on it opens the ad when it is released on it, and reaches
/// nothing else.
class BannerOverlay {
public:
    /// `portrait` is the game's screen in a window of its own shape.
    explicit BannerOverlay(eng::Vec2 portrait) : portrait_(portrait) {}

    /// The visible banner in game pixels; none while no banner is shown.
    std::optional<UiRenderer::Banner> place(const eng::Engine& engine) const;
    /// Takes this frame's pointer (game pixels) and gives back whether it is held for the game.
    bool route(eng::Engine& engine, eng::Vec2 at, bool held);

private:
    eng::Vec2 portrait_;
    bool pressed_ = false;  // a press that started on the banner is down
    bool wasHeld_ = false;
};

}  // namespace app
