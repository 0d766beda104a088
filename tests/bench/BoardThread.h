#pragma once

#include "BoardSimulator.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace halvoro::bench {

// A simulated board on a thread of its own, as a real board runs on its own CPU: made, run and
// destroyed there, its event loop asleep in its socket until a datagram comes. What it does with
// a datagram is then no part of the client's measured time.
class BoardThread {
public:
    explicit BoardThread(boardsim::BoardSimConfig config) {
        anchor_.moveToThread(&thread_);
        thread_.start();
        onThread([this, &config] {
            simulator_ = std::make_unique<boardsim::BoardSimulator>(std::move(config));
            if (simulator_->start()) port_ = simulator_->port();
        });
    }
    ~BoardThread() {
        onThread([this] { simulator_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    BoardThread(const BoardThread&) = delete;
    BoardThread& operator=(const BoardThread&) = delete;

    // Its UDP port; 0 when it could not bind one.
    quint16 port() const { return port_; }

private:
    void onThread(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&anchor_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject anchor_;
    std::unique_ptr<boardsim::BoardSimulator> simulator_;
    quint16 port_ = 0;
};

} // namespace halvoro::bench
