// A fresh process for the cold-start benchmark: it writes "painted" on its output at the first
// paint of what it starts, then waits to be stopped. "empty": a bare QWidget window. "splash":
// the application's own start-up, up to the first paint of its splash page.
#include "app/DesktopStartUp.h"
#include "ui/entry/SplashPage.h"

#include <QApplication>
#include <QByteArrayView>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool splash) : splash_(splash) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !said_ &&
            (!splash_ || qobject_cast<halvoro::SplashPage*>(watched))) {
            said_ = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
        }
        return false;
    }

private:
    bool splash_;
    bool said_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool splash = argc > 1 && QByteArrayView(argv[1]) == "splash";
    FirstPaint watcher(splash);
    app.installEventFilter(&watcher);
    QWidget empty;
    halvoro::DesktopStartUp startUp;
    if (splash) {
        startUp.start();
    } else {
        empty.resize(1024, 720);
        empty.show();
    }
    return app.exec();
}
