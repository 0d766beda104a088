#include "app/AppWindow.h"
#include "app/Application.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/SingleTabGuardImpl.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"

#include <QApplication>
#include <QStandardPaths>

using namespace halvoro;

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvoro"));
    QCoreApplication::setApplicationName(QStringLiteral("Halvoro Desktop"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HALVORO_VERSION));

    AppLogger::installQtMessageHandler();
    Application::Edges edges;
    edges.settings = AppSettings::load(AppSettings::defaultPath());
    AppLogger::setLevel(AppLogger::levelFromLetter(edges.settings.logLevel));
    AppLogger::openFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                            QStringLiteral("/logs"),
                        edges.settings.logFileBytes, edges.settings.logFileCount);
    AppLogger::i(QStringLiteral("Halvoro Desktop %1 starting").arg(qtApp.applicationVersion()));

    // A second start only says so; the first copy comes to the front.
    SingleTabGuardImpl guard;
    if (!guard.checkAndClaim()) {
        AlreadyOpenNotice notice;
        notice.resize(480, 320);
        notice.show();
        return qtApp.exec();
    }

    Application app(std::move(edges));
    app.start();
    ThemeManager theme(app.store);
    LocaleController locale(app.store, app.language);
    theme.install(qtApp, app.language);
    locale.apply();
    AppWindow window(app, theme, locale);
    QObject::connect(&guard, &SingleTabGuardImpl::activationRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.resize(1024, 720);
    window.show();
    window.navigator().replaceAll(QStringLiteral("/"));
    app.startTimers();
    return qtApp.exec();
}
