/*
 * Restarts a single-shot timer on each call, so only the last of a burst reaches `fire_`.
 */
#include "ui/toolkit/TrailingDebounce.h"

namespace halvoro {

TrailingDebounce::TrailingDebounce(int quietMs, std::function<void()> fire)
    : fire_(std::move(fire)) {
    timer_.setSingleShot(true);
    timer_.setInterval(quietMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        fire_();
        if (released_) deleteLater();
    });
}

void TrailingDebounce::restart() {
    timer_.start();
}

void TrailingDebounce::release() {
    // Without a parent, the owner's destruction no longer takes the pending run with it.
    setParent(nullptr);
    released_ = true;
    if (!pending()) deleteLater();
}

} // namespace halvoro
