// The debug text forms of engine values.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/Log.h"
#include "engine/Vec3.h"

using namespace eng;

TEST(TextForm, AVectorReadsAsTextWithTwoDecimals) {
    struct Case {
        Vec3 v;
        const char* text;
    };
    for (const Case& c :
         {Case{{0, 0.5f, -12.345f}, "(0.00, 0.50, -12.35)"}, Case{{1e6f, 2, 3}, "(1000000.00, 2.00, 3.00)"},
          Case{{std::numeric_limits<float>::lowest(), 0, std::numeric_limits<float>::max()},
               "(-340282346638528859811704183484516925440.00, 0.00, "
               "340282346638528859811704183484516925440.00)"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(c.v.str()), c.text);
        EXPECT_EQ(c.v.str().view(), c.text);
        std::ostringstream out;
        out << c.v.str();
        EXPECT_EQ(out.str(), c.text);
    }
    // As a log line, exactly as written.
    Log log;
    log.capture();
    log.info(Vec3{1, 2, 3}.str());
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"(1.00, 2.00, 3.00)"}));
}
