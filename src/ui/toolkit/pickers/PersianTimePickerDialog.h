#pragma once

#include "core/model/time/Time.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>
#include <map>
#include <memory>

class QPushButton;

namespace halvoro {

class NumberWheel;

// Picks a duration on one number wheel per enabled unit, milliseconds at the right end and days
// at the left in every language. The wheels write into the given `Time` (its total is left to
// the receiver); "Ok" closes the dialog and hands that same object on.
class PersianTimePickerDialog : public DialogForm {
public:
    enum class Unit { Millisecond, Second, Minute, Hour, Day };

    struct Options {
        bool hasDay = false;
        bool hasHour = true;
        bool hasMinutes = true;
        bool hasSecond = true;
        bool hasMilliSecond = false;
        // The largest value of each wheel; a unit given as 0 takes its default (30 days, 23 h,
        // 59 min, 59 s, 980 ms).
        Time maxTime = Time(TimeParts{.day = 30, .h = 23, .m = 59, .s = 59, .ms = 980});
    };
    PersianTimePickerDialog(std::function<void(Time&)> onSelect, std::shared_ptr<Time> time,
                            Options options, AppLocalizations texts, QWidget* parent = nullptr);

    QString title() const override;
    // min(0.5 × width, 500) by min(0.8 × height, 300).
    QSizeF dialogSize(const QSizeF& screen) const override;
    QList<QWidget*> leftBar() override;

    // The wheel of `unit`; none when the unit is not offered.
    NumberWheel* wheel(Unit unit) const;
    QPushButton* okButton() const { return ok_; }
    const Time& time() const { return *time_; }

private:
    std::function<void(Time&)> onSelect_;
    std::shared_ptr<Time> time_;
    AppLocalizations texts_;
    std::map<Unit, NumberWheel*> wheels_;
    QWidget* okBar_;
    QPushButton* ok_;
};

} // namespace halvoro
