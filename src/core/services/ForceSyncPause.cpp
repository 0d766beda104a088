#include "core/services/ForceSyncPause.h"

namespace halvoro {

namespace {

// The function the slot holds while paused; the mark it keeps tells it apart.
struct Paused {
    std::shared_ptr<int> mark;
    void operator()() const {}
};

} // namespace

ForceSyncPause::ForceSyncPause(std::function<void()>& onAppSynced, Clock& clock)
    : onAppSynced_(onAppSynced), timer_(clock) {}

void ForceSyncPause::disableForceSync() {
    onAppSynced_ = Paused{mark_};
    timer_.start(kPauseMs, [this] {
        timer_.stop();
        const Paused* paused = onAppSynced_.target<Paused>();
        if (paused && paused->mark == mark_) onAppSynced_ = nullptr;
    });
}

} // namespace halvoro
