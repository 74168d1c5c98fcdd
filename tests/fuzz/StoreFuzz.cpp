// Fuzz target for the store file reader: any bytes must give either a clean error or values
// that the writer turns back into the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Values = std::map<std::string, eng::PrefStore::Value, std::less<>>;
    Values values;
    std::string error;
    if (!eng::PrefStore::parse(std::string_view(reinterpret_cast<const char*>(data), size), values, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    Values again;
    if (!eng::PrefStore::parse(eng::PrefStore::serialize(values), again, error) || again != values) std::abort();
    return 0;
}
