#pragma once

#include <memory>

namespace halvoro {

class KnxDevice;
class KnxDeviceLink;
class Auth;

// The 5 s link watchdog of every board of the session: each step counts silence on both of a
// board's paths, lowers a path that stayed silent, and asks the broker to keep a quiet board's
// connection at tick 8. A dependent board that is no IP product follows its main board instead.
class KnxDeviceWatchdog {
public:
    static constexpr int periodMs = 5000;

    KnxDeviceWatchdog(const Auth& auth, KnxDeviceLink& link);
    ~KnxDeviceWatchdog();
    KnxDeviceWatchdog(const KnxDeviceWatchdog&) = delete;
    KnxDeviceWatchdog& operator=(const KnxDeviceWatchdog&) = delete;

    // Steps every board of the session every 5 s on the link's clock, until stopped.
    void timerDisconnectStart();
    void timerDisconnectStop();
    // One step of one board.
    void timerDisconnectTick(KnxDevice& board);

private:
    void schedule();
    // True when the tick is handled by following the main board (or must end without effect).
    bool mirrorMainBoard(KnxDevice& board);

    const Auth& auth_;
    KnxDeviceLink& link_;
    // Replaced at every start and dropped at stop, so that a pending step of an earlier run is
    // dropped; also expires with the watchdog.
    std::shared_ptr<int> run_;
};

} // namespace halvoro
