/*
 * Turns blocked stop signals into events: a signalfd collects them, a notifier wakes the event
 * loop, and read() emits received() once per record.
 */
#include "StopSignals.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace halvoro::demo {

sigset_t blockStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stops, stop);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    return stops;
}

void unblockAllSignals() {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

StopSignalWatcher::StopSignalWatcher(const sigset_t& blocked)
    : fd_(::signalfd(-1, &blocked, SFD_NONBLOCK | SFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error(std::string("signalfd: ") + std::strerror(errno));
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignalWatcher::read);
}

StopSignalWatcher::~StopSignalWatcher() {
    // The notifier goes first, so that it never watches a closed descriptor.
    notifier_.reset();
    ::close(fd_);
}

void StopSignalWatcher::read() {
    signalfd_siginfo info{};
    // One wake-up may cover several signals; the descriptor is non-blocking, so the loop drains
    // them and ends when none is left.
    while (::read(fd_, &info, sizeof info) == ssize_t(sizeof info))
        Q_EMIT received(int(info.ssi_signo));
}

} // namespace halvoro::demo
