// The progress the store writer saves, generation after generation. Every value is derived from
// the generation number, so a reader can tell a clean save from a mix of two.
#pragma once
#include <cstdint>
#include <string>

#include "engine/PrefStore.h"

namespace progress {

constexpr int kFamily = 40;  // "CubeLock" + 0 ... 39

inline std::string trail(std::int32_t gen) {
    // Its length changes with the generation, so a cut file cannot pass for a whole one.
    return std::string(static_cast<std::size_t>(gen % 97) * 13, 'a' + gen % 26) + "+" + std::to_string(gen);
}

inline void write(eng::PrefStore& store, std::int32_t gen) {
    store.setInt("gen", gen);
    store.setInt("Totalscore", gen * 3);
    store.setInt("current_level", gen / 7);
    for (int i = 0; i < kFamily; ++i) store.setInt("CubeLock" + std::to_string(i), gen + i);
    store.setString("UnloackedCharacters", trail(gen));
}

/// Empty when every value belongs to the stored generation, else what does not.
inline std::string mismatch(const eng::PrefStore& store) {
    if (!store.has("gen")) return store.size() == 0 ? "" : "values without a generation";
    const std::int32_t gen = store.getInt("gen");
    if (store.getInt("Totalscore") != gen * 3) return "Totalscore";
    if (store.getInt("current_level") != gen / 7) return "current_level";
    for (int i = 0; i < kFamily; ++i)
        if (store.getInt("CubeLock" + std::to_string(i)) != gen + i) return "CubeLock" + std::to_string(i);
    if (store.getString("UnloackedCharacters") != trail(gen)) return "UnloackedCharacters";
    return {};
}

}  // namespace progress
