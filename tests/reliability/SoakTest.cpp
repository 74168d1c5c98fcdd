// Soak: the whole game played headless several times in one process, on one store. Each
// launch must win every level it is given, write no error line, and leave the heap as the
// launch before it left it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <sstream>

#include "TempDir.h"
#include "app/headless/HeadlessRunner.h"
#include "content/scenes/BuildList.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator keeps the count (its runtime defines this).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define TR_SANITIZED 1
#endif

namespace {

// Bytes the program holds on the heap right now (not what the allocator keeps in reserve).
std::size_t heapInUse() {
#ifdef TR_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// All levels in an optimised build; the first few where the build is many times slower.
#if defined(NDEBUG) && !defined(TR_SANITIZED)
constexpr int kLastLevel = content::kLevelCount;
#else
constexpr int kLastLevel = 4;
#endif
constexpr int kLaunches = 3;

TEST(Soak, EveryLevelSeveralTimesInOneProcessWithoutErrorsOrGrowth) {
    reliability::TempDir dir;
    const std::size_t before = heapInUse();
    std::vector<std::size_t> heap;
    const std::string range = "1-" + std::to_string(kLastLevel);
    for (int launch = 1; launch <= kLaunches; ++launch) {
        app::HeadlessOptions options;
        options.dataDir = dir.path();
        options.levels = range;
        options.seed = static_cast<unsigned long long>(launch);
        std::ostringstream report;
        testing::internal::CaptureStderr();  // every error line is echoed there
        const int code = app::HeadlessRunner(options, report).run();
        const std::string errors = testing::internal::GetCapturedStderr();
        heap.push_back(heapInUse());

        SCOPED_TRACE("launch " + std::to_string(launch));
        EXPECT_EQ(code, 0) << report.str();
        EXPECT_NE(
            report.str().find("won " + std::to_string(kLastLevel) + " of " + std::to_string(kLastLevel) + " levels"),
            std::string::npos)
            << report.str();
        EXPECT_NE(report.str().find(", 0 error lines, "), std::string::npos);
        EXPECT_EQ(errors.find("[error]"), std::string::npos) << errors;
    }
    // The first launch fills the tables that live as long as the program; after it, a launch
    // that keeps anything of its own shows here.
    for (int launch = 2; launch < kLaunches; ++launch)
        EXPECT_LE(heap[launch], heap[launch - 1] + 64 * 1024)
            << "launch " << launch + 1 << " ended holding " << heap[launch] << " bytes, launch " << launch
            << " ended holding " << heap[launch - 1];
    std::printf("levels 1-%d, %d launches; heap before: %zu, after each: ", kLastLevel, kLaunches, before);
    for (auto h : heap) std::printf("%zu ", h);
    std::printf("\n");
}

}  // namespace
