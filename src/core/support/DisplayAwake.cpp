/*
 * Tracks the objects that want the display on and reports only the change between none and some.
 * Explicit requests and a holder's destruction both end in update, which runs the callback.
 */
#include "core/support/DisplayAwake.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace halvoro {

namespace {

void applyDisplayAwake([[maybe_unused]] bool awake) {
#ifdef Q_OS_WIN
    // ES_CONTINUOUS keeps the state until this thread's next such call; alone, it clears the
    // display request.
    SetThreadExecutionState(awake ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED : ES_CONTINUOUS);
#endif
}

} // namespace

void DisplayHolderSet::keepAwake(const QObject* holder, bool awake) {
    // A repeated request must not add a second connection.
    if (awake && !holders_.contains(holder))
        QObject::connect(holder, &QObject::destroyed, &watcher_,
                         [this, holder] { update(holder, false); });
    if (!awake) QObject::disconnect(holder, &QObject::destroyed, &watcher_, nullptr);
    update(holder, awake);
}

void DisplayHolderSet::update(const QObject* holder, bool awake) {
    const bool wasAwake = !holders_.empty();
    if (awake)
        holders_.insert(holder);
    else
        holders_.erase(holder);
    if (wasAwake != !holders_.empty() && changed_) changed_(!holders_.empty());
}

SystemDisplayAwake::SystemDisplayAwake() : holders_(applyDisplayAwake) {}

SystemDisplayAwake::~SystemDisplayAwake() {
    if (holders_.awake()) applyDisplayAwake(false);
}

} // namespace halvoro
