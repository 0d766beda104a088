#pragma once

#include "ui/scenario/program/ThenDialog.h"

class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace halvoro {

class PhoneNumberField;
class ThenSms;

// The text of an SMS action, who receives it (a building user, a typed number, or both) and the
// GSM module that sends it. The pickers and the bin write at once; the typed texts only on done.
// Done always shows.
class SmsThenDialog : public ThenDialog {
    Q_OBJECT
public:
    SmsThenDialog(ThenSms& then, const Parts& parts);
    // min(0.9 W, 400) by min(0.9 H, 370).
    QSizeF dialogSize(QSizeF window) const override;

    QPlainTextEdit* message() const { return message_; }
    QPushButton* userButton() const { return userButton_; }
    QToolButton* userBin() const { return userBin_; }
    PhoneNumberField* number() const { return number_; }
    QPushButton* simButton() const { return simButton_; }

protected:
    bool confirming() override;

private:
    void redraw();

    ThenSms& record_;
    QPlainTextEdit* message_;
    QPushButton* userButton_;
    QToolButton* userBin_;
    PhoneNumberField* number_;
    QPushButton* simButton_;
};

} // namespace halvoro
