#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>

namespace halvoro {

class Keypad;

// A frame of one fixed size in either orientation, with the close button and no title unless
// given, holding a keypad under an optional prompt. The keypad hands a complete text to
// `returnResult`.
class KeypadDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    Keypad* keypad() const { return keypad_; }
    virtual void returnResult(const QString& code) = 0;

protected:
    struct Layout {
        QSizeF size;
        std::optional<QString> title;
        QString prompt;
        QString prefix;
        int maxLength = 0;
        // Under the keypad, when set.
        QWidget* below = nullptr;
        bool masked = false;
    };
    KeypadDialog(Layout layout, const ThemeColors& theme);

private:
    KeypadDialog(Layout layout, const ThemeColors& theme, QWidget* body, Keypad* keypad);

    Keypad* keypad_;
};

// A code sent by SMS or e-mail, of exactly `maxLength` digits: closes, then hands it on.
class CodePadDialog : public KeypadDialog {
    Q_OBJECT
public:
    // Without `title` the prompt is "Enter sent code". A `masked` code shows as dots.
    CodePadDialog(std::function<void(const QString&)> onResult, int maxLength,
                  std::optional<QString> title, const AppLocalizations& texts,
                  const ThemeColors& theme, bool masked = false);
    void returnResult(const QString& code) override;

private:
    std::function<void(const QString&)> onResult_;
};

// A mobile number: "09" and nine digits. It hands the number on and stays open; the receiver
// closes it when done.
class MobilePadDialog : public KeypadDialog {
    Q_OBJECT
public:
    MobilePadDialog(std::function<void(const QString&)> onResult, const AppLocalizations& texts,
                    const ThemeColors& theme);
    void returnResult(const QString& number) override;

private:
    std::function<void(const QString&)> onResult_;
};

} // namespace halvoro
