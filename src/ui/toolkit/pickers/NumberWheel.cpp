/*
 * Maps the positions of a wheel that does not wrap to numbers, index i being min + i * step.
 */
#include "ui/toolkit/pickers/NumberWheel.h"

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

// A step below 1 becomes 1, so countOf() and indexOf() never divide by zero; a max below min
// becomes min, which leaves one entry.
NumberWheel::Options normalised(NumberWheel::Options options) {
    options.step = std::max(1, options.step);
    options.max = std::max(options.min, options.max);
    return options;
}

// The last number can fall short of max: 0 to 10 in steps of 4 gives 3 entries, 0, 4 and 8.
int countOf(const NumberWheel::Options& options) {
    return (options.max - options.min) / options.step + 1;
}

// A value between two steps goes to the nearer: 5 in steps of 4 from 0 gives index 1, the number
// 4.
int indexOf(const NumberWheel::Options& options) {
    const int from = std::clamp(options.value, options.min, options.max);
    return static_cast<int>(std::lround(double(from - options.min) / options.step));
}

} // namespace

NumberWheel::NumberWheel(Options options, QWidget* parent)
    : WheelView(countOf(normalised(options)), indexOf(normalised(options)), false, parent),
      options_(normalised(std::move(options))) {}

std::vector<int> NumberWheel::values() const {
    std::vector<int> all;
    for (int i = 0; i < count(); ++i)
        all.push_back(options_.min + i * options_.step);
    return all;
}

std::array<std::optional<int>, 3> NumberWheel::shown() const {
    std::array<std::optional<int>, 3> numbers;
    const auto indices = shownIndices();
    for (std::size_t k = 0; k < indices.size(); ++k)
        if (indices[k]) numbers[k] = options_.min + *indices[k] * options_.step;
    return numbers;
}

QString NumberWheel::label(int index) const {
    return QString::number(options_.min + index * options_.step);
}

void NumberWheel::indexChanged() {
    if (options_.onChanged) options_.onChanged(value());
}

} // namespace halvoro
