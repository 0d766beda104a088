#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>

class QPushButton;

namespace halvoro {

class NumberWheel;

// A whole number from `min` to `max` on a wheel under `title`, confirmed with "Ok", which closes
// the dialog and hands the number on. Shown on a plain rounded surface.
class NumberPickerDialog : public DialogForm {
public:
    struct Options {
        QString title = {};
        int value = 0;
        int min = 0;
        int max = 10;
        std::function<void(int)> onSelect = {};
    };
    NumberPickerDialog(Options options, AppLocalizations texts, QWidget* parent = nullptr);

    QString title() const override { return options_.title; }
    // min(0.8 × width, 350) by min(0.8 × height, 250).
    QSizeF dialogSize(const QSizeF& screen) const override;
    bool framed() const override { return false; }

    int value() const { return options_.value; }
    NumberWheel* wheel() const { return wheel_; }
    QPushButton* okButton() const { return ok_; }

private:
    Options options_;
    NumberWheel* wheel_;
    QPushButton* ok_;
};

} // namespace halvoro
