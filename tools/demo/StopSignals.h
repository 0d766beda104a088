#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <memory>

namespace halvoro::demo {

// SIGINT, SIGTERM and SIGHUP blocked in the calling thread, so that they are read as events
// rather than delivered: call it first in main(), before any thread starts, so that every
// thread inherits the mask.
sigset_t blockStopSignals();
// Unblocks every signal: for a child between fork and exec, which inherits the mask.
void unblockAllSignals();

// The blocked stop signals, read through a signalfd on the event loop.
class StopSignalWatcher : public QObject {
    Q_OBJECT
public:
    // Throws std::runtime_error when the signalfd cannot be made.
    explicit StopSignalWatcher(const sigset_t& blocked);
    ~StopSignalWatcher() override;

Q_SIGNALS:
    void received(int signal);

private:
    void read();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace halvoro::demo
