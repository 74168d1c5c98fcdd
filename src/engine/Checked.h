#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "EngineError.h"
#include "Ref.h"

namespace eng {

/// Element `index` of an array or list; throws `IndexOutOfRange` outside it.
template <class Container>
auto& at(Container& c, long long index) {
    if (index < 0 || index >= static_cast<long long>(c.size())) throw IndexOutOfRange(index, c.size());
    return c[static_cast<std::size_t>(index)];
}

/// The object `p` shares; throws `NullReference` when it is empty (a scene value never set).
template <class T>
T& deref(const std::shared_ptr<T>& p) {
    if (!p) throw NullReference("empty shared reference to " + typeName(typeid(T)));
    return *p;
}

/// The decimal integer in `text` (an optional minus sign and digits); throws `BadNumber`.
inline int parseInt(std::string_view text) {
    if (text.empty()) throw BadNumber(std::string(text));
    std::size_t i = 0;
    bool negative = text[0] == '-';
    if (negative || text[0] == '+') i = 1;
    if (i == text.size()) throw BadNumber(std::string(text));
    long long v = 0;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (ch < '0' || ch > '9') throw BadNumber(std::string(text));
        v = v * 10 + (ch - '0');
        if (v > 2147483648LL) throw BadNumber(std::string(text));
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) throw BadNumber(std::string(text));
    return static_cast<int>(v);
}

/// 32-bit sums and products that throw `Overflow` instead of wrapping.
inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw Overflow(std::to_string(a) + " + " + std::to_string(b));
    return r;
}
inline std::int32_t checkedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw Overflow(std::to_string(a) + " * " + std::to_string(b));
    return r;
}

}  // namespace eng
