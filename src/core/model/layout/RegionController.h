#pragma once

#include <QObject>

namespace halvoro {

// What region views redraw on: a region's colour or contents changed. It holds no state; the
// application object owns the one instance for its whole run.
class RegionController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

} // namespace halvoro
