/*
 * Turns Qt's application state signals into debug log lines, and wraps a widget so that a manager
 * lives exactly as long as the wrapper.
 */
#include "ui/toolkit/LifeCycleManager.h"

#include "core/support/AppLogger.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace halvoro {

LifeCycleManager::LifeCycleManager(QObject* parent) : QObject(parent) {
    // The cast gives null when no GUI application exists yet, and nothing is connected then or
    // later, so the manager must be created after the application.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &LifeCycleManager::stateChanged);
        connect(app, &QCoreApplication::aboutToQuit, this, &LifeCycleManager::detached);
    }
}

void LifeCycleManager::stateChanged(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        return AppLogger::d(QStringLiteral("app in resumed"));
    case Qt::ApplicationInactive:
        return AppLogger::d(QStringLiteral("app in inactive"));
    case Qt::ApplicationSuspended:
        return AppLogger::d(QStringLiteral("app in paused"));
    case Qt::ApplicationHidden:
        return;
    }
}

void LifeCycleManager::detached() {
    AppLogger::d(QStringLiteral("app in detached"));
}

// The layout makes child_ a child of this widget, which then deletes it.
IoLifeCycle::IoLifeCycle(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
}

} // namespace halvoro
