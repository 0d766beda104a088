#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace halvoro {

// The latest values appended, earliest first, at most `limit` of them: beyond it the earliest
// goes. Appending costs the same however many are kept: a dropped value's slot is given back with
// the others once they are half of the storage, not by moving every kept value at each drop.
template <typename T> class BoundedList {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = std::reverse_iterator<iterator>;

    explicit BoundedList(std::size_t limit) : limit_(limit) {}

    std::size_t limit() const { return limit_; }
    bool full() const { return size() >= limit_; }

    void push_back(T value) {
        values_.push_back(std::move(value));
        if (size() > limit_) dropFirst();
    }
    void clear() {
        values_.clear();
        first_ = 0;
    }

    std::size_t size() const { return values_.size() - first_; }
    bool empty() const { return size() == 0; }
    iterator begin() { return values_.begin() + std::ptrdiff_t(first_); }
    iterator end() { return values_.end(); }
    const_iterator begin() const { return values_.begin() + std::ptrdiff_t(first_); }
    const_iterator end() const { return values_.end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    T& operator[](std::size_t index) { return values_[first_ + index]; }
    const T& operator[](std::size_t index) const { return values_[first_ + index]; }
    const T& at(std::size_t index) const { return values_.at(first_ + index); }
    const T& front() const { return values_[first_]; }
    const T& back() const { return values_.back(); }

private:
    void dropFirst() {
        // The dropped value's resources go now; its slot with the others later.
        values_[first_] = T();
        ++first_;
        if (first_ * 2 >= values_.size()) {
            values_.erase(values_.begin(), values_.begin() + std::ptrdiff_t(first_));
            first_ = 0;
        }
    }

    std::size_t limit_;
    std::vector<T> values_;
    // The kept values are those from here on.
    std::size_t first_ = 0;
};

} // namespace halvoro
