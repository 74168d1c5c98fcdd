#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {

// The fewest digits of `format` (with a precision) that read back as `v`.
template <class T>
std::string fewestDigits(const char* format, int from, int to, T v) {
    char buf[64];
    for (int digits = from; digits <= to; ++digits) {
        std::snprintf(buf, sizeof buf, format, digits, static_cast<double>(v));
        T back{};
        if (FloatText::read(buf, back).ec == std::errc() && back == v) break;
    }
    return buf;
}

}  // namespace

template <class T>
std::from_chars_result FloatText::read(std::string_view s, T& v) {
    const std::string text(s);
    const bool plain = !text.empty() && text.find_first_of("xX") == std::string::npos && text[0] != '+' &&
                       !std::isspace(static_cast<unsigned char>(text[0]));
    char* end = nullptr;
    errno = 0;
    T d = 0;
    if (plain) {
        if constexpr (std::is_same_v<T, float>)
            d = std::strtof(text.c_str(), &end);
        else
            d = std::strtod(text.c_str(), &end);
    }
    if (!plain || end == text.c_str() || errno == ERANGE) return {s.data(), std::errc::invalid_argument};
    v = d;
    return {s.data() + (end - text.c_str()), std::errc()};
}

// As to_chars: the shorter of the fixed and the scientific form, fixed on a tie.
template <class T>
std::string FloatText::shortest(T v) {
    const std::string fixed = fewestDigits("%.*f", 0, 60, v), scientific = fewestDigits("%.*e", 0, 17, v);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string FloatText::fixed(float v) { return fewestDigits("%.*f", 0, 60, v); }

#else

template <class T>
std::from_chars_result FloatText::read(std::string_view s, T& v) {
    return std::from_chars(s.data(), s.data() + s.size(), v);
}

template <class T>
std::string FloatText::shortest(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FloatText::fixed(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

#endif

template std::from_chars_result FloatText::read(std::string_view, float&);
template std::from_chars_result FloatText::read(std::string_view, double&);
template std::string FloatText::shortest(float);
template std::string FloatText::shortest(double);

}  // namespace eng
