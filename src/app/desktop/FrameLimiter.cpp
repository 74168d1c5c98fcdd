#include "app/desktop/FrameLimiter.h"

#include <algorithm>

namespace app {

namespace {
// A swap that waits for vsync takes nearly the whole period; one that does not is far quicker.
constexpr double kVsyncShare = 0.75;
constexpr double kAverage = 0.1;  // weight of the newest frame in the running average
}  // namespace

FrameLimiter::FrameLimiter(double refreshRate) : period_(1.0 / (refreshRate > 0 ? refreshRate : 60)) {}

double FrameLimiter::wait(double now, bool vsyncAsked, bool idle) {
    if (frameStart_ < 0) {
        frameStart_ = now;
        return 0;
    }
    const double took = std::max(0.0, now - frameStart_);
    busy_ = busy_ == 0 ? took : busy_ + (took - busy_) * kAverage;
    vsyncInForce_ = vsyncAsked && busy_ >= period_ * kVsyncShare;
    const double want = idle ? 1.0 / kIdleRate : vsyncInForce_ ? 0 : period_;
    // Frames are due on a steady beat, so a wait that oversleeps is made up by the next one;
    // a loop that has fallen a whole frame behind starts the beat again from now.
    target_ = std::max(target_ < 0 ? frameStart_ : target_, now - want) + want;
    if (want == 0) target_ = now;
    return std::max(0.0, target_ - now);
}

}  // namespace app
