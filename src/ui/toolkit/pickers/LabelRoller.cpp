/*
 * Supplies a wrapping wheel with its texts from a list and passes the wheel's changes to a
 * callback.
 */
#include "ui/toolkit/pickers/LabelRoller.h"

namespace halvoro {

// The base is built first, while options is still whole; it is moved into options_ only after its
// size and index were read.
LabelRoller::LabelRoller(Options options, QWidget* parent)
    : WheelView(int(options.labels.size()), options.index, true, parent),
      options_(std::move(options)) {}

std::array<QString, 3> LabelRoller::shown() const {
    std::array<QString, 3> labels;
    const auto indices = shownIndices();
    for (std::size_t k = 0; k < indices.size(); ++k)
        labels[k] = indices[k] ? label(*indices[k]) : QString();
    return labels;
}

QString LabelRoller::label(int index) const {
    return index < options_.labels.size() ? options_.labels[index] : QString();
}

void LabelRoller::indexChanged() {
    if (options_.onChanged) options_.onChanged(index());
}

} // namespace halvoro
