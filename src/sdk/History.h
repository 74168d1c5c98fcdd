#pragma once
#include <cstddef>
#include <deque>
#include <vector>

namespace sdk {

/// The latest entries of a layer's record of calls (kept for tests and tools). Once full, the
/// oldest entry goes for each new one, so a long session never grows without bound.
template <class T>
class History {
public:
    static constexpr std::size_t kLimit = 10000;

    void add(T entry) {
        if (entries_.size() == kLimit) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }
    std::vector<T> list() const { return {entries_.begin(), entries_.end()}; }
    const T& back() const { return entries_.back(); }
    std::size_t size() const { return entries_.size(); }
    /// How many entries made room for newer ones.
    std::size_t dropped() const { return dropped_; }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::deque<T> entries_;
    std::size_t dropped_ = 0;
};

}  // namespace sdk
