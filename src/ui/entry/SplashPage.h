#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QGraphicsOpacityEffect;
class QLabel;
class QProgressBar;
class QPushButton;

namespace halvoro {

class Clock;
struct ThemeColors;

// The first page: it starts the session's start-up decision, which replaces it with the next
// page, once its first frame is drawn. It shows itself after a second, and offers Retry once
// 20 s have passed without an answer.
class SplashPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowAfterMs = 1000;
    static constexpr int kRetryAfterMs = 20000;
    static constexpr int kStartUnpaintedAfterMs = 500;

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeIn();
    void startSession();

    Actions actions_;
    bool hidden_ = true;
    bool sessionStarted_ = false;
    // Each element's fade and how long it takes.
    std::vector<std::pair<QGraphicsOpacityEffect*, int>> fades_;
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

// A picture at half the page's width and height, at most `largest` on each side.
class ScreenSizedImage : public QObject {
    Q_OBJECT
public:
    ScreenSizedImage(ImagesList image, int largest, QWidget& page);
    AssetImage* view() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AssetImage* view_;
    int largest_;
};

// A guest whose access ended is told to scan the code again.
class GuestExpirePage : public QWidget {
    Q_OBJECT
public:
    explicit GuestExpirePage(QWidget* parent = nullptr);
    const AssetImage& image() const { return *image_.view(); }

private:
    ScreenSizedImage image_;
};

// This version is no longer served: the download page or the web application.
class UpdatePage : public QWidget {
    Q_OBJECT
public:
    UpdatePage(const ThemeColors& theme, std::function<void()> openDownloadPage,
               std::function<void()> openWebApplication, QWidget* parent = nullptr);
    const AssetImage& image() const { return *image_.view(); }

private:
    ScreenSizedImage image_;
};

} // namespace halvoro
