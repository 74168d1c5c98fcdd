// The autoplayer plays the same in either cube palette: the colours it compares are the game's
// own, not the ones shown.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless/HeadlessRunner.h"
#include "game/Statics.h"
#include "reliability/TempDir.h"

namespace {

// The report of a headless run of levels 1 and 2, without its wall-time line.
std::string report(const std::filesystem::path& dir) {
    game::resetStatics();
    app::HeadlessOptions options;
    options.dataDir = dir;
    options.levels = "1-2";
    std::ostringstream out;
    app::HeadlessRunner(options, out).run();
    std::string text = out.str();
    return text.substr(0, text.find("timing: "));
}

}  // namespace

TEST(PaletteAutoplay, TheSameReportInEitherPalette) {
    reliability::TempDir standard, safe;
    reliability::writeAll(safe / "settings.json", R"({"palette": "colour-safe"})");
    const std::string a = report(standard.path()), b = report(safe.path());
    EXPECT_NE(a.find("won 2 of 2 levels"), std::string::npos) << a;
    EXPECT_EQ(a, b);
}
