#pragma once

#include <QObject>

namespace halvoro {

// An observable without state: views that show some part of the model redraw on `changed`,
// which whoever changes that part raises with `notify`.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify();

Q_SIGNALS:
    void changed();
};

} // namespace halvoro
