// Fuzz target for the level-file loader and the level checks: any bytes must give a level or
// errors that name a line of the text, and a level that loads must go through the checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const content::LevelLoad load = content::LevelLoader::parse(text, "fuzz.json");
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (const auto& e : load.errors)
        if (e.message.empty() || e.line < 1 || e.line > lines) std::abort();
    if (!load.level && load.errors.empty()) std::abort();  // no level without a reason
    if (load.ok())
        for (const auto& e : content::LevelCheck::check(*load.level))
            if (e.message.empty()) std::abort();
    return 0;
}
