#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

/// 64-bit FNV-1a over raw bytes: replays hash level files and final transforms with it, the
/// front-end notices with it that a texture or mesh made in code changed.
inline std::uint64_t fnv1a(const void* data, std::size_t bytes, std::uint64_t h = 14695981039346656037ull) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
inline std::uint64_t fnv1a(std::string_view text, std::uint64_t h = 14695981039346656037ull) {
    return fnv1a(text.data(), text.size(), h);
}

}  // namespace eng
