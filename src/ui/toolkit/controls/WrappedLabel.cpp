#include "ui/toolkit/controls/WrappedLabel.h"

#include <algorithm>

namespace halvoro {

namespace {
// A layout asks for a few widths at a time: the one it had, the one it gets, and either with
// room for a scroll bar.
constexpr std::size_t kWidthsKept = 6;
} // namespace

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
}

WrappedLabel::Shape WrappedLabel::shape() const {
    return {text(), font(), contentsMargins(), margin(), indent(), alignment(), wordWrap()};
}

int WrappedLabel::heightForWidth(int width) const {
    if (Shape now = shape(); !(now == laidOut_)) {
        laidOut_ = std::move(now);
        heights_.clear();
    }
    const auto known = std::ranges::find(heights_, width, &std::pair<int, int>::first);
    if (known != heights_.end()) return known->second;
    const int height = QLabel::heightForWidth(width);
    if (heights_.size() == kWidthsKept) heights_.erase(heights_.begin());
    heights_.emplace_back(width, height);
    return height;
}

} // namespace halvoro
