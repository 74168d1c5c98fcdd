// The layers' record of calls: the latest entries, oldest first, the oldest going once full.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "sdk/History.h"

TEST(History, KeepsTheLatestEntriesOldestFirst) {
    constexpr std::size_t limit = sdk::History<int>::kLimit;
    for (std::size_t added : {std::size_t{0}, std::size_t{3}, limit, limit + 7, 3 * limit + 1}) {
        for (std::size_t room : {std::size_t{0}, limit}) {
            sdk::History<int> history(room);
            for (std::size_t i = 0; i < added; ++i) history.add(static_cast<int>(i));
            const std::size_t kept = std::min(added, limit);
            std::vector<int> expected(kept);
            std::iota(expected.begin(), expected.end(), static_cast<int>(added - kept));
            EXPECT_EQ(history.list(), expected) << added;
            EXPECT_EQ(std::vector<int>(history.begin(), history.end()), expected);
            EXPECT_EQ(history.size(), kept);
            EXPECT_EQ(history.dropped(), added - kept);
            if (added > 0) {
                EXPECT_EQ(history.back(), static_cast<int>(added - 1));
            }
            history.clear();
            history.add(42);
            EXPECT_EQ(history.list(), std::vector<int>{42});
        }
    }
}
