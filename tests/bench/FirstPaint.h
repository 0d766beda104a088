#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <functional>

namespace halvoro::bench {

// The cold-start probes' signal: writes "painted" on the output at the first paint of a widget
// that `counts` accepts, watching every object of the application it is installed on, and then
// ends the application as a user closing it would, so that the next start finds what a start
// after a clean exit finds (no lock left by a copy that was killed).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(QObject*)> counts) : counts_(std::move(counts)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !said_ && counts_(watched)) {
            said_ = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(QObject*)> counts_;
    bool said_ = false;
};

} // namespace halvoro::bench
