#pragma once

#include <QObject>

namespace halvoro {

// Notified whenever any board's `connectionMode` is recomputed; board-status views redraw on it.
class KnxDeviceController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

} // namespace halvoro
