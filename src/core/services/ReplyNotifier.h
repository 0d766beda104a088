#pragma once

#include "core/support/AppLogger.h"

#include <QMetaMethod>
#include <QObject>

#include <string_view>
#include <utility>

namespace halvoro {

// A handler of board replies that tells the screens waiting for them through its signals. A
// screen connects while it is open; a reply that nobody waits for is logged and dropped.
class ReplyNotifier : public QObject {
public:
    using QObject::QObject;

protected:
    // Whether a screen listens to `signal` now.
    template <typename Sender, typename... SignalArgs>
    bool heard(void (Sender::*signal)(SignalArgs...)) const {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
    // Emits `signal` with `args` when a screen listens; else logs the reply `name` as dropped.
    // A screen that fails on it (it may be closing) is logged, and the reply goes no further
    // than that screen. True when one listened.
    template <typename Sender, typename... SignalArgs, typename... Args>
    bool tell(void (Sender::*signal)(SignalArgs...), std::string_view name, Args&&... args) {
        const QLatin1String what(name.data(), qsizetype(name.size()));
        if (!heard(signal)) {
            AppLogger::d(QStringLiteral("reply dropped: no screen waits for %1").arg(what));
            return false;
        }
        try {
            Q_EMIT(static_cast<Sender*>(this)->*signal)(std::forward<Args>(args)...);
        } catch (const std::exception& error) {
            AppLogger::d(
                QStringLiteral("%1 failed: %2").arg(what, QString::fromUtf8(error.what())));
        }
        return true;
    }
};

} // namespace halvoro
