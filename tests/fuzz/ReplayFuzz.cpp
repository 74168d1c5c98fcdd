// Fuzz target for the replay reader: any bytes must give a clean error or a replay whose own
// text reads back as the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::Replay replay;
    std::string error;
    if (!app::Replay::parse(std::string_view(reinterpret_cast<const char*>(data), size), replay, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string text = replay.text();
    app::Replay again;
    if (!app::Replay::parse(text, again, error) || again.text() != text) std::abort();
    return 0;
}
