#pragma once

#include "core/support/ClockTimer.h"

#include <functional>
#include <memory>

namespace halvoro {

// Keeps a re-synchronisation the server asks for from leaving the current page for a while: the
// building settings' user and guest dialogs call it when they create or delete a user or guest,
// which makes the server ask.
class ForceSyncPause {
public:
    static constexpr std::int64_t kPauseMs = 20000;

    // `onAppSynced` is the broker transport's slot (MQTTServer::onAppSynced); it and `clock`
    // outlive this.
    ForceSyncPause(std::function<void()>& onAppSynced, Clock& clock);

    // Fills the slot with a function that does nothing, and clears it kPauseMs after the last
    // call unless someone else filled it meanwhile.
    void disableForceSync();

private:
    std::function<void()>& onAppSynced_;
    ClockTimer timer_;
    // Tells our filling of the slot from another's.
    std::shared_ptr<int> mark_ = std::make_shared<int>(0);
};

} // namespace halvoro
