/*
 * Creates the Qt application first, then the start-up object, and runs the event loop.
 */
#include "app/DesktopStartUp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    halvoro::DesktopStartUp startUp;
    startUp.start();
    return qtApp.exec();
}
