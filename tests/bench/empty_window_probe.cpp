// The cold-start benchmark's reference: a program of Qt Widgets alone, linking none of the
// application's libraries, that shows an empty window, writes "painted" on its output at its
// first paint and then ends.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    halvoro::bench::FirstPaint watcher([](QObject*) { return true; });
    app.installEventFilter(&watcher);
    QWidget empty;
    empty.resize(1024, 720);
    empty.show();
    return app.exec();
}
