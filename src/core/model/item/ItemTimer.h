#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace halvoro {

class ClockTimer;
class Item;

// One pending one-shot of an item on its session's clock (a curtain's next picture, a lock's
// relock), made at first use so that loading items starts no timer. It dies with its item: a
// task never runs on an item replaced at a synchronisation.
class ItemTimer {
public:
    ItemTimer();
    ~ItemTimer();
    ItemTimer(const ItemTimer&) = delete;
    ItemTimer& operator=(const ItemTimer&) = delete;

    // Runs `task` once, `delayMs` from now, in place of any pending run. Without a session
    // clock (an item read outside a session) nothing is scheduled.
    void restart(const Item& owner, std::int64_t delayMs, std::function<void()> task);
    void stop();
    bool isActive() const;

private:
    std::unique_ptr<ClockTimer> timer_;
};

} // namespace halvoro
