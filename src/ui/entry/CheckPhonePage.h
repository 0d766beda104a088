#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/entry/CheckPhoneController.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace halvoro {

class Auth;
class CodeBoxes;
class AuthFlows;
class Clock;
class LocaleController;
class StorageManager;
struct ThemeColors;

// The phone sign-in page: the mobile number, then the code sent by SMS (and a new user's name)
// under a bar that counts the code's validity down. Its labels are Persian in every language.
class CheckPhonePage : public QWidget {
    Q_OBJECT

public:
    // `locale` and `store`: the language button opens the application's settings with them;
    // without `locale` there is no language button.
    // `version`: the running version, shown under the logo.
    CheckPhonePage(const AppLocalizations& texts, const ThemeColors& theme, const Auth& auth,
                   AuthFlows& flows, Clock& clock, const QString& version,
                   LocaleController* locale = nullptr, StorageManager* store = nullptr,
                   QWidget* parent = nullptr);

    QPushButton* languageButton() const { return languageButton_; }

    CheckPhoneController& controller() { return controller_; }
    CodeBoxes& codeBoxes() const { return *codeBoxes_; }
    QLabel& rejectedLine() const { return *rejected_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void mobileEdited(const QString& text);
    void codeEdited(const QString& text);

    AppLocalizations texts_;
    const Auth& auth_;
    CheckPhoneController controller_;
    QString mobile_;
    QProgressBar* countdown_ = nullptr;
    QLineEdit* mobileField_ = nullptr;
    QPushButton* mobileButton_ = nullptr;
    QWidget* codeStep_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLabel* emailLine_ = nullptr;
    CodeBoxes* codeBoxes_ = nullptr;
    QLabel* rejected_ = nullptr;
    // The account did not arrive after the code was taken: what happened, and a retry.
    QWidget* notSynchronised_ = nullptr;
    QPushButton* languageButton_ = nullptr;
};

} // namespace halvoro
