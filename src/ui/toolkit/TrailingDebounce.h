#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace halvoro {

// Runs `fire` once a burst of `restart` calls has been quiet for `quietMs`: only what stays for
// that long goes on. At most one run is pending. The run may outlive the widget that started
// it: `release` hands the pending run to the debounce itself, which goes after it (at once when
// nothing is pending).
class TrailingDebounce : public QObject {
    Q_OBJECT
public:
    TrailingDebounce(int quietMs, std::function<void()> fire);

    void restart();
    bool pending() const { return timer_.isActive(); }
    // The owner goes: a pending run still happens, then the debounce deletes itself.
    void release();

private:
    std::function<void()> fire_;
    QTimer timer_;
    bool released_ = false;
};

} // namespace halvoro
