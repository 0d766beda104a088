#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

using namespace halvoro;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvoro"));
    QCoreApplication::setApplicationName(QStringLiteral("Halvoro Desktop"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HALVORO_VERSION));

    AppLogger::installQtMessageHandler();
    setAppSettings(AppSettings::load(AppSettings::defaultPath()));
    AppLogger::setLevel(AppLogger::levelFromLetter(appSettings().logLevel));
    AppLogger::openFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                            QStringLiteral("/logs"),
                        appSettings().logFileBytes, appSettings().logFileCount);
    AppLogger::i(QStringLiteral("Halvoro Desktop %1 starting").arg(app.applicationVersion()));

    std::fputs("Halvoro Desktop: the core is built; the window arrives with the app shell.\n",
               stdout);
    return 0;
}
