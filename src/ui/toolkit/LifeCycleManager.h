#pragma once

#include <QObject>
#include <QWidget>

namespace halvoro {

// Writes a debug line on each change of the application's state, so that a log shows when the
// window went to the background and came back.
class LifeCycleManager : public QObject {
    Q_OBJECT
public:
    // Follows the running application's state changes and its quitting.
    explicit LifeCycleManager(QObject* parent = nullptr);

    // "app in resumed", "app in inactive" or "app in paused"; a hidden application writes
    // nothing.
    void stateChanged(Qt::ApplicationState state);
    // "app in detached".
    void detached();
};

// Shows `child` unchanged while its lifecycle manager logs the application's state changes.
class IoLifeCycle : public QWidget {
    Q_OBJECT
public:
    explicit IoLifeCycle(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

private:
    QWidget* child_;
    LifeCycleManager manager_;
};

} // namespace halvoro
