#pragma once
#include <charconv>
#include <string>
#include <string_view>

namespace eng {

/// Floating-point numbers as text, alike in every build of the game: through std::to_chars and
/// std::from_chars where the standard library has them for floating point, else (the browser
/// build's library) through the C library's printf and strtod, which read and write the same
/// texts in the C locale once the forms only they take are refused.
class FloatText {
public:
    /// Reads a decimal number from the start of `s`, as std::from_chars does.
    template <class T>
    static std::from_chars_result read(std::string_view s, T& v);
    /// The shortest text that reads back as `v`.
    template <class T>
    static std::string shortest(T v);
    /// The shortest text without an exponent that reads back as `v`.
    static std::string fixed(float v);
};

}  // namespace eng
