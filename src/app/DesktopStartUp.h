#pragma once

#include "core/support/SingleTabGuardImpl.h"

#include <memory>

namespace halvoro {

class AlreadyOpenNotice;
class AppWindow;
class FontWarmUp;
class Application;
class LocaleController;
class StorageManager;
class ThemeManager;

// What the process runs once Qt's application object exists: the settings and the log, the
// one-copy guard, then the application object with its theme and language, and its window on
// the splash page.
class DesktopStartUp {
public:
    DesktopStartUp();
    ~DesktopStartUp();
    DesktopStartUp(const DesktopStartUp&) = delete;
    DesktopStartUp& operator=(const DesktopStartUp&) = delete;

    // Shows the window, or the already-open notice when another copy runs (that copy comes to
    // the front and this one only waits to be closed).
    void start();
    // Null while another copy runs.
    AppWindow* window() const { return window_.get(); }

private:
    std::unique_ptr<FontWarmUp> fontWarmUp_;
    SingleTabGuardImpl guard_;
    // A second start's: the store read for the language and theme, and the notice.
    std::unique_ptr<StorageManager> noticeStore_;
    std::unique_ptr<ThemeManager> noticeTheme_;
    std::unique_ptr<AlreadyOpenNotice> notice_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<ThemeManager> theme_;
    std::unique_ptr<LocaleController> locale_;
    std::unique_ptr<AppWindow> window_;
};

} // namespace halvoro
