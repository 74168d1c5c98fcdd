// Fuzz target for the player's settings file: any bytes must give a clean error or values
// that the writer turns back into the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ui/UserSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::UserSettings::Values values;
    std::string error;
    if (!game::UserSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), values, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    game::UserSettings::Values again;
    if (!game::UserSettings::parse(game::UserSettings::toText(values), again, error) || !(again == values))
        std::abort();
    return 0;
}
