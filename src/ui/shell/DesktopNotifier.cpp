/*
 * Sends notifications to the system tray or to the fallback snackbar, a choice made once, in the
 * constructor, by whether tray_ is set.
 */
#include "ui/shell/DesktopNotifier.h"

#include "core/support/Snackbar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSystemTrayIcon>

namespace halvoro {

DesktopNotifier::DesktopNotifier(const Snackbar& fallback, QUrl link, QObject* parent)
    : QObject(parent), fallback_(fallback), link_(std::move(link)) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages()) return;
    tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
    connect(tray_, &QSystemTrayIcon::messageClicked, this,
            [this] { QDesktopServices::openUrl(link_); });
}

void DesktopNotifier::show(const QString& title, const QString& body) {
    if (!tray_) return fallback_.displaySnackbar(title.toStdString(), body.toStdString());
    // Qt shows a message only for a visible tray icon, so the icon has to be shown first.
    tray_->show();
    tray_->showMessage(title, body);
}

} // namespace halvoro
