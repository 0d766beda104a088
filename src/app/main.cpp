#include "app/Application.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

using namespace halvoro;

int main(int argc, char** argv) {
    QCoreApplication qtApp(argc, argv);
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
    const Application app(std::move(edges));

    std::fputs("Halvoro Desktop: the core is built; the window arrives with the app shell.\n",
               stdout);
    return 0;
}
