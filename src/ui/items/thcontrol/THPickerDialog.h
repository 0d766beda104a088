#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>

class QPushButton;

namespace halvoro {

class NumberWheel;

// A value with one decimal picked on two wheels, its whole part within two bounds and its
// tenths; "Ok" closes the picker and hands the value on, any other way out hands nothing.
class THPickerDialog : public DialogForm {
public:
    struct Options {
        bool humidity = false;
        double value = 0;
        int lower = 0;
        int upper = 100;
        std::function<void(double)> onSelect{};
    };

    THPickerDialog(Options options, Language language, QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF& window) const override;

    double value() const { return options_.value; }
    NumberWheel* wholeWheel() const { return whole_; }
    NumberWheel* tenthsWheel() const { return tenths_; }
    QPushButton* okButton() const { return ok_; }

    // The value with its whole part turned to `whole`, its fraction kept.
    static double withWhole(double value, int whole);
    // The value with its tenths turned to `tenths`, away from zero on the value's side.
    static double withTenths(double value, int tenths);

private:
    Options options_;
    Language language_;
    NumberWheel* whole_;
    NumberWheel* tenths_;
    QPushButton* ok_;
};

} // namespace halvoro
