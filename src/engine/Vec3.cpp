/*
 * Formats vectors as short in-place text.
 */
#include "Vec3.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace eng {

ShortText Vec3::str() const {
    ShortText t;
    int n = std::snprintf(t.text_, sizeof t.text_, "(%.2f, %.2f, %.2f)", x, y, z);
    // snprintf returns the full length even when it cuts the text, so the size is capped.
    t.size_ = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof t.text_ - 1);
    return t;
}

std::ostream& operator<<(std::ostream& out, const ShortText& t) { return out << t.view(); }

}  // namespace eng
