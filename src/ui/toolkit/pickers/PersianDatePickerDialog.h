#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QDate>

#include <functional>

class QLabel;
class QPushButton;

namespace halvoro {

class LabelRoller;
class NumberWheel;

// Picks a day between `first` and `last` on the Persian calendar: a wheel of the month's days
// beside a roller of the months, the year shown above. It opens on `initial` (brought within
// the range; a `last` before `first` counts as `first`); "Ok" closes the dialog and hands the
// date on.
class PersianDatePickerDialog : public DialogForm {
public:
    PersianDatePickerDialog(QDate initial, QDate first, QDate last,
                            std::function<void(QDate)> onPicked, Language language);

    QString title() const override;
    // min(0.5 W, 400) by min(0.8 H, 300).
    QSizeF dialogSize(const QSizeF& window) const override;
    QList<QWidget*> leftBar() override;

    QDate date() const { return date_; }
    // Moves the wheels to `date` (within the range).
    void setDate(QDate date);
    QPushButton* okButton() const { return ok_; }

private:
    void showDate(QDate date);

    QDate first_;
    QDate last_;
    QDate date_;
    std::function<void(QDate)> onPicked_;
    Language language_;
    QLabel* year_;
    QWidget* wheels_;
    QPushButton* ok_;
    QWidget* okBar_;
};

} // namespace halvoro
