#include "app/DesktopStartUp.h"

#include "app/AppWindow.h"
#include "app/Application.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "ui/shell/FontWarmUp.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"

#include <QApplication>
#include <QStandardPaths>

namespace halvoro {

DesktopStartUp::DesktopStartUp() = default;

DesktopStartUp::~DesktopStartUp() = default;

void DesktopStartUp::start() {
    // The stored language is not read yet; every language's font list ends in the same faces.
    fontWarmUp_ = std::make_unique<FontWarmUp>(ThemeManager::applicationFont(Language::Persian));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvoro"));
    QCoreApplication::setApplicationName(QStringLiteral("Halvoro Desktop"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(AppStatics().appVersion.text));

    AppLogger::installQtMessageHandler();
    Application::Edges edges;
    edges.settings = AppSettings::load(AppSettings::defaultPath());
    AppLogger::setLevel(AppLogger::levelFromLetter(edges.settings.logLevel));
    AppLogger::openFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                            QStringLiteral("/logs"),
                        edges.settings.logFileBytes, edges.settings.logFileCount);
    AppLogger::i(
        QStringLiteral("Halvoro Desktop %1 starting").arg(QCoreApplication::applicationVersion()));

    // A second start only says so; the first copy comes to the front.
    if (!guard_.checkAndClaim()) {
        notice_ = std::make_unique<AlreadyOpenNotice>();
        notice_->resize(480, 320);
        notice_->show();
        return;
    }

    app_ = std::make_unique<Application>(std::move(edges));
    app_->start();
    theme_ = std::make_unique<ThemeManager>(app_->store());
    locale_ = std::make_unique<LocaleController>(app_->store(), app_->language());
    theme_->install(*qApp, app_->language());
    locale_->apply();
    window_ = std::make_unique<AppWindow>(*app_, *theme_, *locale_);
    AppWindow* window = window_.get();
    QObject::connect(&guard_, &SingleTabGuardImpl::activationRequested, window, [window] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    window->resize(1024, 720);
    window->show();
    window->navigator().replaceAll(QStringLiteral("/"));
    app_->startTimers();
}

} // namespace halvoro
