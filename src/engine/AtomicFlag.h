#pragma once
#include <atomic>

namespace eng {

/// A bool that another thread may write while the frame thread reads it (an SDK callback
/// setting a component's flag). Copies, as of template objects, take the current value.
class AtomicFlag {
public:
    AtomicFlag(bool value = false) : value_(value) {}
    AtomicFlag(const AtomicFlag& other) : value_(other.value_.load()) {}
    AtomicFlag& operator=(const AtomicFlag& other) {
        value_ = other.value_.load();
        return *this;
    }
    AtomicFlag& operator=(bool value) {
        value_ = value;
        return *this;
    }
    operator bool() const { return value_.load(); }

private:
    std::atomic<bool> value_;
};

}  // namespace eng
