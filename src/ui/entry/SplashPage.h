#pragma once

#include "core/support/l10n/AppLocalizations.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace halvoro {

class Clock;
struct ThemeColors;

// The first page: it starts the session's start-up decision, which replaces it with the next
// page. It shows itself after a second, and offers Retry once 20 s have passed without an
// answer.
class SplashPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowAfterMs = 1000;
    static constexpr int kRetryAfterMs = 20000;

    struct Actions {
        // The start-up decision: a guest's with the code, else the stored session's.
        std::function<void()> startSession;
        // A fresh splash page in place of every page.
        std::function<void()> retry;
    };

    SplashPage(const AppLocalizations& texts, const ThemeColors& theme, QString version,
               Clock& clock, Actions actions, QWidget* parent = nullptr);
    ~SplashPage() override;

    bool contentShown() const { return !hidden_; }
    bool retryOffered() const;

private:
    Actions actions_;
    bool hidden_ = true;
    QWidget* content_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QPushButton* retry_ = nullptr;
    // Timers that fire after the page closed find it gone.
    std::shared_ptr<SplashPage*> self_;
};

// A guest waits here for the building administrator's confirmation.
class GuestWaitingPage : public QWidget {
    Q_OBJECT
public:
    explicit GuestWaitingPage(QWidget* parent = nullptr);
};

// A guest whose access ended is told to scan the code again.
class GuestExpirePage : public QWidget {
    Q_OBJECT
public:
    explicit GuestExpirePage(QWidget* parent = nullptr);
};

// This version is no longer served: the download page or the web application.
class UpdatePage : public QWidget {
    Q_OBJECT
public:
    UpdatePage(const ThemeColors& theme, std::function<void()> openDownloadPage,
               std::function<void()> openWebApplication, QWidget* parent = nullptr);
};

} // namespace halvoro
