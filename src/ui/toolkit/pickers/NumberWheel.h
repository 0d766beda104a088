#pragma once

#include "ui/toolkit/pickers/WheelView.h"

#include <functional>
#include <vector>

namespace halvoro {

// A wheel of whole numbers from `min` to `max` in steps of `step` that stops at both ends.
class NumberWheel : public WheelView {
public:
    struct Options {
        int min = 0;
        int max = 10;
        int step = 1;
        int value = 0;
        std::function<void(int)> onChanged = {};
    };
    explicit NumberWheel(Options options, QWidget* parent = nullptr);

    int value() const { return options_.min + index() * options_.step; }
    // The numbers offered, in order.
    std::vector<int> values() const;
    // The numbers shown above, at and below the middle; none past an end.
    std::array<std::optional<int>, 3> shown() const;

protected:
    QString label(int index) const override;
    void indexChanged() override;

private:
    Options options_;
};

} // namespace halvoro
