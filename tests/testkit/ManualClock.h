#pragma once

#include "core/support/Clock.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace halvoro::test {

// A clock that moves only when the test says so; due tasks run in time order on advance().
// The one clock of every test: hand it to the application object (TestApp does).
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1'700'000'000'000) : now_(startMs) {}

    std::int64_t nowMs() const override { return now_; }
    void singleShot(std::int64_t delayMs, std::function<void()> task) override {
        tasks_.push_back({now_ + delayMs, sequence_++, std::move(task)});
    }

    void advance(std::int64_t ms) {
        const std::int64_t target = now_ + ms;
        for (;;) {
            auto next = std::min_element(tasks_.begin(), tasks_.end(), [](auto& a, auto& b) {
                return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
            });
            if (next == tasks_.end() || next->due > target) break;
            now_ = std::max(now_, next->due);
            auto task = std::move(next->task);
            tasks_.erase(next);
            task();
        }
        now_ = target;
    }
    std::size_t pendingTasks() const { return tasks_.size(); }

private:
    struct Task {
        std::int64_t due;
        std::uint64_t sequence;
        std::function<void()> task;
    };
    std::int64_t now_;
    std::uint64_t sequence_ = 0;
    std::vector<Task> tasks_;
};

} // namespace halvoro::test
