// A fresh process for the cold-start benchmark: the application's own start-up, which writes
// "painted" on its output at the first paint of its splash page and then ends.
#include "FirstPaint.h"
#include "app/DesktopStartUp.h"
#include "ui/entry/SplashPage.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    halvoro::bench::FirstPaint watcher(
        [](QObject* watched) { return qobject_cast<halvoro::SplashPage*>(watched) != nullptr; });
    app.installEventFilter(&watcher);
    halvoro::DesktopStartUp startUp;
    startUp.start();
    return app.exec();
}
