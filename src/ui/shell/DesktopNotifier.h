#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QSystemTrayIcon;

namespace halvoro {

class Snackbar;

// A notification for the desktop: a balloon of the system tray where the desktop has a tray,
// which opens `link` in the browser when pressed; elsewhere the window's snackbar, so that it is
// never lost.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    DesktopNotifier(const Snackbar& fallback, QUrl link, QObject* parent = nullptr);

    void show(const QString& title, const QString& body);
    bool usesTray() const { return tray_ != nullptr; }

private:
    const Snackbar& fallback_;
    QUrl link_;
    QSystemTrayIcon* tray_ = nullptr;
};

} // namespace halvoro
