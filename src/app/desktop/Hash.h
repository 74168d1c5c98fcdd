#pragma once
#include <cstddef>
#include <cstdint>

namespace app {

/// FNV-1a over raw bytes: how the front-end notices that a texture or mesh made in code changed.
inline std::uint64_t fnv1a(const void* data, std::size_t bytes, std::uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace app
