#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QString>

#include <cstdint>

class QLabel;
class QVBoxLayout;

namespace halvoro {

class Keypad;
struct SecurityScreens;

// A new panel code in three steps: the 5-digit code the server sent, the new 4-digit code, and
// the new code again. A repeated code that differs is refused with a warning and asked again;
// the server's refusal is told and the step stays, for another try. Once the server takes it,
// the account is synchronised and the building's page opens afresh.
class SecurityRecoverPasswordDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    SecurityRecoverPasswordDialog(const SecurityScreens& screens, std::int64_t buildingId,
                                  std::int64_t panelId);

    // Asks the server to send the user a code; once it has, `asking` (the dialog it sits in)
    // gives way to the recovery. A refusal is told and nothing changes.
    static void ask(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
                    QWidget* asking);

    int step() const { return step_; }
    QString progress() const;
    QString prompt() const;
    Keypad* keypad() const { return keypad_; }

private:
    SecurityRecoverPasswordDialog(const SecurityScreens& screens, std::int64_t buildingId,
                                  std::int64_t panelId, QWidget* body, QLabel* progress);
    void showStep();
    void entered(const QString& entry);

    const SecurityScreens& screens_;
    std::int64_t buildingId_;
    std::int64_t panelId_;
    QLabel* progress_;
    QLabel* prompt_;
    QVBoxLayout* column_;
    Keypad* keypad_ = nullptr;
    int step_ = 1;
    QString verification_;
    QString password_;
    // The prompts in the language of the dialog's opening.
    QString prompts_[3];
};

} // namespace halvoro
