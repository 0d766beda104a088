#pragma once

#include "core/support/l10n/Language.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QLabel;

namespace halvoro {

class DialogRoute;
class LocaleController;
class StorageManager;
struct ThemeColors;

// This installation's preferences: the language and, in advanced mode, whether the side menu
// offers signing out. Both are stored at once and take effect at once.
class ApplicationSettingsDialog : public QWidget {
    Q_OBJECT

public:
    ApplicationSettingsDialog(LocaleController& locale, StorageManager& store,
                              const ThemeColors& theme, bool advanced, QWidget* parent = nullptr);

    // The dialog in its frame over `from`'s window: no close button, a check mark that closes it.
    static DialogRoute* open(QWidget* from, LocaleController& locale, StorageManager& store,
                             const ThemeColors& theme, bool advanced);

    // "English", "فارسی" or "العربیة".
    static QString languageName(Language language);
    // The stored sign-out preference: true unless the store holds exactly "false".
    static bool showLogout(const StorageManager& store);

    QString title() const;
    QPushButton* languageButton() const { return language_; }
    QPushButton* logoutRow() const { return logoutRow_; }
    QCheckBox* logoutBox() const { return logoutBox_; }

Q_SIGNALS:
    void titleChanged(const QString& title);

private:
    void redraw();
    void pickLanguage();

    LocaleController& locale_;
    StorageManager& store_;
    const ThemeColors& theme_;
    bool advanced_;
    QPushButton* language_ = nullptr;
    QPushButton* logoutRow_ = nullptr;
    QCheckBox* logoutBox_ = nullptr;
    QLabel* logoutText_ = nullptr;
};

} // namespace halvoro
