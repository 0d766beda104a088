#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>

class QLabel;
class QPushButton;
class QSlider;

namespace halvoro {

// Picks a whole number on a slider from `min` to `max` in as many steps as `max`: a step per unit
// from 0, two per step from -20 to 20. A value between steps moves to the nearest; the starting
// value stays as given until the slider moves. "Ok" closes the dialog and hands the value on.
class SliderPickerDialog : public DialogForm {
public:
    struct Options {
        std::function<void(int)> onSelect = {};
        QString title = {};
        int value = 0;
        double min = 0;
        double max = 100;
    };
    SliderPickerDialog(Options options, AppLocalizations texts, QWidget* parent = nullptr);

    QString title() const override { return options_.title; }
    // min(0.8 × width, 500) by min(0.5 × height, 200).
    QSizeF dialogSize(const QSizeF& screen) const override;

    int value() const { return options_.value; }
    int step() const { return step_; }
    QSlider* slider() const { return slider_; }
    QPushButton* okButton() const { return ok_; }

private:
    Options options_;
    int step_;
    QSlider* slider_;
    QLabel* valueLabel_;
    QPushButton* ok_;
};

} // namespace halvoro
