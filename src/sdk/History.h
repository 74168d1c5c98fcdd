#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace sdk {

/// The latest entries of a layer's record of calls (kept for tests and tools). Once full, the
/// oldest entry goes for each new one, so a long session never grows without bound. The entries
/// sit in a ring; a history made with room for them all takes no memory for a new entry.
template <class T>
class History {
public:
    static constexpr std::size_t kLimit = 10000;

    History() = default;
    /// With room for `room` entries made now (at most `kLimit`).
    explicit History(std::size_t room) { entries_.reserve(room < kLimit ? room : kLimit); }

    void add(T entry) {
        if (entries_.size() < kLimit) {
            entries_.push_back(std::move(entry));
            return;
        }
        entries_[first_] = std::move(entry);
        first_ = (first_ + 1) % kLimit;
        ++dropped_;
    }
    std::vector<T> list() const { return {begin(), end()}; }
    const T& back() const { return at(entries_.size() - 1); }
    std::size_t size() const { return entries_.size(); }
    /// How many entries made room for newer ones.
    std::size_t dropped() const { return dropped_; }
    void clear() {
        entries_.clear();
        first_ = 0;
    }

    /// Oldest first.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const History* history, std::size_t index) : history_(history), index_(index) {}
        const T& operator*() const { return history_->at(index_); }
        const T* operator->() const { return &history_->at(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++index_;
            return was;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const History* history_ = nullptr;
        std::size_t index_ = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, entries_.size()}; }

private:
    // The `index`th entry, oldest first.
    const T& at(std::size_t index) const { return entries_[(first_ + index) % entries_.size()]; }

    std::vector<T> entries_;
    std::size_t first_ = 0;  // where the oldest entry is, once the ring is full
    std::size_t dropped_ = 0;
};

}  // namespace sdk
