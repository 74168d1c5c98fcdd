#include "Vec3.h"

#include <cstdio>

namespace eng {

std::string Vec3::str() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

}  // namespace eng
