#pragma once

namespace app {

/// Paces the desktop loop. With vsync in force the swap already waits for the display and the
/// limiter adds nothing; without it (switched off, or a driver that ignores it, as software
/// renderers do) it caps the rate at the display's refresh. A game in the background or paused
/// idles at a low rate, enough to keep its screen drawn and its buttons answering.
class FrameLimiter {
public:
    static constexpr double kIdleRate = 15;  // frames per second in the background or paused

    explicit FrameLimiter(double refreshRate);

    /// Called once per frame, after the swap, with the time in seconds. Returns how long to
    /// wait before starting the next frame.
    double wait(double now, bool vsyncAsked, bool idle);
    /// Marks the end of the wait (the time the next frame starts).
    void woke(double now) { frameStart_ = now; }

    /// Whether the swaps took as long as the display's refresh (vsync doing its work).
    bool vsyncInForce() const { return vsyncInForce_; }
    double period() const { return period_; }

private:
    double period_;
    double frameStart_ = -1;
    double target_ = -1;  // when the next frame is due
    double busy_ = 0;     // a running average of how long a frame takes without waiting
    bool vsyncInForce_ = false;
};

}  // namespace app
