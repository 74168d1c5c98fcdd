#include "app/desktop/UiStyle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace app {

UiStyle::Role UiStyle::roleOf(float fontSize, bool caption) {
    if (caption) return Role::Button;
    if (fontSize >= 40) return Role::Title;
    if (fontSize >= 26) return Role::Heading;
    return Role::Body;
}

float UiStyle::sizeOf(Role role) {
    switch (role) {
        case Role::Title: return kTitleSize;
        case Role::Button:
        case Role::Heading: return kButtonSize;
        case Role::Body: return kBodySize;
    }
    return kBodySize;
}

std::string UiStyle::cased(const std::string& text, Role role) {
    if (role != Role::Title && role != Role::Button) return text;
    std::string out = text;
    // ASCII letters only: the bytes of other UTF-8 characters stay as they are.
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x80) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

float UiStyle::luminance(eng::Color c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float UiStyle::contrast(eng::Color a, eng::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

eng::Color UiStyle::readable(eng::Color wanted, eng::Color background) {
    if (contrast(wanted, background) >= kMinContrast) return wanted;
    const eng::Color white{1, 1, 1, wanted.a}, ink{kInk.r, kInk.g, kInk.b, wanted.a};
    return contrast(white, background) >= contrast(ink, background) ? white : ink;
}

eng::Color UiStyle::edgeOf(eng::Color face) { return {face.r * 0.62f, face.g * 0.62f, face.b * 0.66f, face.a}; }

}  // namespace app
