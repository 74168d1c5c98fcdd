// The desktop loop's pacing: capped at the display's refresh unless vsync already waits, and
// idle in the background or while paused. Times are handed in, so nothing here waits.
#include <gtest/gtest.h>

#include "app/desktop/FrameLimiter.h"

namespace {

// Runs `frames` frames that each take `busy` seconds before the swap returns; the time each
// frame takes with the limiter's wait, on average over the last ten.
double paced(app::FrameLimiter& limiter, double busy, bool vsync, bool idle, int frames = 120) {
    double now = 0, last = 0, tenStart = 0;
    limiter.woke(0);
    for (int i = 0; i < frames; ++i) {
        if (i == frames - 10) tenStart = last;
        now = last + busy;
        double wait = limiter.wait(now, vsync, idle);
        last = now + wait;
        limiter.woke(last);
    }
    return (last - tenStart) / 10;
}

}  // namespace

TEST(FrameLimiter, CapsAtTheRefreshUnlessVsyncWaitsAndIdlesInTheBackground) {
    struct Case {
        const char* what;
        double refresh, busy;
        bool vsync, idle;
        double frameTime;
        bool inForce;
    };
    const Case cases[] = {
        {"vsync off, a quick menu", 60, 0.002, false, false, 1.0 / 60, false},
        {"vsync asked, the driver ignores it", 60, 0.002, true, false, 1.0 / 60, false},
        {"vsync asked and waiting for the display", 60, 1.0 / 60, true, false, 1.0 / 60, true},
        {"a 144 Hz display, vsync off", 144, 0.001, false, false, 1.0 / 144, false},
        {"a slow frame is not slowed further", 60, 0.030, false, false, 0.030, false},
        {"in the background or paused", 60, 0.002, false, true, 1.0 / app::FrameLimiter::kIdleRate, false},
        {"paused with vsync waiting", 60, 1.0 / 60, true, true, 1.0 / app::FrameLimiter::kIdleRate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::FrameLimiter limiter(c.refresh);
        EXPECT_NEAR(paced(limiter, c.busy, c.vsync, c.idle), c.frameTime, 1e-6);
        EXPECT_EQ(limiter.vsyncInForce(), c.inForce);
    }
    EXPECT_NEAR(app::FrameLimiter(0).period(), 1.0 / 60, 1e-12);  // a display that does not say
}
