#pragma once

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace halvoro {

// Small pure helpers for text, lists and numbers that many screens share.
namespace PublicFunction {

// The characters a random text is drawn from.
inline constexpr std::string_view kRandomCharacters =
    "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890";

// 4 characters, each drawn uniformly from kRandomCharacters.
std::string getRandomString(QRandomGenerator& random = *QRandomGenerator::global());

// Whole minutes ":" remaining seconds, each of at least two digits: 65 gives "01:05", 6000
// gives "100:00". A negative count reads as 0.
std::string secondToTimerString(std::int64_t seconds);

// Copies `count` elements, source[sourceStart + i] to target[targetStart + i], and gives the
// target. Throws std::out_of_range, copying nothing, when a range leaves its list; overlapping
// ranges of one list copy as if through a temporary.
template <typename T>
std::vector<T>& copyList(const std::vector<T>& source, std::size_t sourceStart,
                         std::vector<T>& target, std::size_t targetStart, std::size_t count) {
    if (sourceStart > source.size() || count > source.size() - sourceStart ||
        targetStart > target.size() || count > target.size() - targetStart)
        throw std::out_of_range("copyList: range outside its list");
    const std::vector<T> copied(source.begin() + std::ptrdiff_t(sourceStart),
                                source.begin() + std::ptrdiff_t(sourceStart + count));
    std::copy(copied.begin(), copied.end(), target.begin() + std::ptrdiff_t(targetStart));
    return target;
}

} // namespace PublicFunction

// A new list keeping, in order, the first element of each key: keyOf(element), or the element
// itself. Keys need operator<.
template <typename T, typename KeyOf = std::identity>
std::vector<T> unique(const std::vector<T>& list, KeyOf keyOf = {}) {
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const T&>>;
    std::set<Key> seen;
    std::vector<T> kept;
    for (const T& element : list)
        if (seen.insert(std::invoke(keyOf, element)).second) kept.push_back(element);
    return kept;
}

// The fractional part of x with the sign of x: -1.25 gives -0.25.
inline double decimalPoints(double x) {
    return x - std::trunc(x);
}

} // namespace halvoro
