#pragma once
#include <optional>
#include <string_view>

namespace tween {

/// Easing curves of the tween engine.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve's value at progress `t` (0..1); 0 at 0 and 1 at 1.
float ease(Ease curve, float t);
/// The curve named like "linear", "easeOutQuad" or "OutQuad"; empty for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace tween
