/*
 * Brings the desktop program up in one pass: process names, logging and settings first, then the
 * check for a running copy. That check splits the path. A second copy builds just enough to show a
 * notice in the user's language, while the first builds the application, theme, locale and window,
 * and opens the first route.
 */
#include "app/DesktopStartUp.h"

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/StartArguments.h"
#include "core/model/store/DefaultLocale.h"
#include "core/model/store/StorageManager.h"
#include "core/services/session/AppRoutes.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "ui/shell/AlreadyOpenNotice.h"
#include "ui/shell/FontWarmUp.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QApplication>
#include <QStandardPaths>

namespace halvoro {

DesktopStartUp::DesktopStartUp() = default;

// Defined where the held types' headers are included, since unique_ptr needs a complete type to
// delete its object.
DesktopStartUp::~DesktopStartUp() = default;

void DesktopStartUp::start() {
    // The stored language is not read yet; every language's font list ends in the same faces.
    fontWarmUp_ = std::make_unique<FontWarmUp>(ThemeManager::applicationFont(Language::Persian));
    // Qt builds AppDataLocation from the organisation and application names, so both must be set
    // before the log folder is worked out below.
    QCoreApplication::setOrganizationName(QStringLiteral("Halvoro"));
    QCoreApplication::setApplicationName(QStringLiteral("Halvoro Desktop"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(AppStatics().appVersion.text));

    AppLogger::installQtMessageHandler();
    Application::Edges edges;
    edges.settings = AppSettings::load(AppSettings::defaultPath());
    // The level is set before the file opens, so the starting line below already obeys the
    // settings.
    AppLogger::setLevel(AppLogger::levelFromLetter(edges.settings.logLevel));
    AppLogger::openFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                            QStringLiteral("/logs"),
                        edges.settings.logFileBytes, edges.settings.logFileCount);
    AppLogger::i(
        QStringLiteral("Halvoro Desktop %1 starting").arg(QCoreApplication::applicationVersion()));

    // A second start only says so; the first copy comes to the front.
    if (!guard_.checkAndClaim()) {
        // Read only: the running copy owns the store.
        noticeStore_ = std::make_unique<StorageManager>();
        noticeStore_->init();
        const Language language = getDefaultLocale(*noticeStore_);
        noticeTheme_ = std::make_unique<ThemeManager>(*noticeStore_);
        noticeTheme_->install(*qApp, language);
        QApplication::setLayoutDirection(LocaleController::layoutDirection(language));
        notice_ = std::make_unique<AlreadyOpenNotice>(AppLocalizations(language));
        notice_->show();
        // Leaves before any Application exists, so this copy neither listens for boards nor opens
        // a main window.
        return;
    }

    app_ = std::make_unique<Application>(std::move(edges));
    // Must precede the theme and locale: it opens the store they are given and sets the language
    // they apply.
    app_->start();
    theme_ = std::make_unique<ThemeManager>(app_->store());
    locale_ = std::make_unique<LocaleController>(app_->store(), app_->language());
    theme_->install(*qApp, app_->language());
    locale_->apply();
    // The window keeps references to all three, so they must outlive it.
    window_ = std::make_unique<AppWindow>(*app_, *theme_, *locale_);
    AppWindow* window = window_.get();
    QObject::connect(&guard_, &SingleTabGuardImpl::activationRequested, window,
                     [window] { DialogRoute::bringToFront(window); });
    window->resize(1024, 720);
    window->show();
    // A guest's link or code starts the guest's session instead of the stored one.
    AppRoutes::Parameters start;
    if (const auto code = StartArguments::parse(QCoreApplication::arguments()).guestCode)
        start.emplace("guest", *code);
    // With guest code "abc" the route is "/" with guest set to "abc"; without one the parameters
    // are empty. The window already exists to follow the change.
    app_->routes().replaceAll("/", std::move(start));
    app_->startTimers();
}

} // namespace halvoro
