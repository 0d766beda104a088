#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace halvoro {

class RangeSlider;

// The pixels a row effect of a program covers, from `start` to `end` within `min`..`max`: a plus
// and a minus for each end, a two-handle slider between them, and done, which hands the range
// back. The ends never meet: start stays below end by at least one pixel.
class PixelRangePickerDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    struct Range {
        double min = 0;
        double max = 0;
        double start = 0;
        double end = 0;
    };
    using OnDone = std::function<void(double start, double end)>;

    PixelRangePickerDialog(Range range, OnDone onDone, Language language, const ThemeColors& theme);

    const Range& range() const { return range_; }
    QAbstractButton* startPlus() const { return startPlus_; }
    QAbstractButton* startMinus() const { return startMinus_; }
    QAbstractButton* endPlus() const { return endPlus_; }
    QAbstractButton* endMinus() const { return endMinus_; }
    QAbstractButton* doneButton() const { return done_; }
    QLabel* startLabel() const { return startLabel_; }
    QLabel* endLabel() const { return endLabel_; }
    RangeSlider* slider() const { return slider_; }

    // The window's size, capped at 600 × 170.
    QRect placement(QSize area) const override;

private:
    PixelRangePickerDialog(Range range, OnDone onDone, Language language, const ThemeColors& theme,
                           QToolButton* done);
    void redraw();

    Range range_;
    OnDone onDone_;
    QAbstractButton* startPlus_;
    QAbstractButton* startMinus_;
    QAbstractButton* endPlus_;
    QAbstractButton* endMinus_;
    QAbstractButton* done_;
    QLabel* startLabel_;
    QLabel* endLabel_;
    RangeSlider* slider_;
};

} // namespace halvoro
