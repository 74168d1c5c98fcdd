#include "app/desktop/BannerOverlay.h"

#include <algorithm>
#include <cmath>

#include "sdk/Ads.h"
#include "sdk/BannerView.h"

namespace app {

std::optional<UiRenderer::Banner> BannerOverlay::place(const eng::Engine& engine) const {
    const auto* ads = engine.findSystem<sdk::Ads>();
    if (!ads) return std::nullopt;
    auto info = ads->visibleBanner();
    if (!info) return std::nullopt;
    // Banner sizes are phone screen points; the game's portrait screen is 360 points wide.
    eng::Vec2 screen = engine.screenSize();
    float k = portrait_.x / 360.0f * std::min(1.0f, screen.y / portrait_.y);
    eng::Vec2 size{static_cast<float>(info->size.width) * k, static_cast<float>(info->size.height) * k};
    float y = info->position == sdk::AdPosition::Top ? screen.y - size.y * 0.5f : size.y * 0.5f;
    return UiRenderer::Banner{{screen.x * 0.5f, y}, size, info->label};
}

bool BannerOverlay::route(eng::Engine& engine, eng::Vec2 at, bool held) {
    auto b = place(engine);
    auto onBanner = [&] {
        return b && std::fabs(at.x - b->centre.x) <= b->size.x * 0.5f &&
               std::fabs(at.y - b->centre.y) <= b->size.y * 0.5f;
    };
    if (held && !pressed_ && !wasHeld_ && onBanner()) pressed_ = true;
    if (pressed_ && !held) {
        pressed_ = false;
        if (onBanner())
            if (auto* ads = engine.findSystem<sdk::Ads>())
                for (const auto& view : ads->banners())
                    if (view->visible()) {
                        view->click();
                        break;
                    }
    }
    wasHeld_ = held;
    return held && !pressed_;
}

}  // namespace app
