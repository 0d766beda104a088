#pragma once

#include "core/services/music/microphone/DisplayAwake.h"

namespace halvoro {

// The holds on the display of this computer. Desktop systems offer no portable way to keep it
// lit, so the holds are only counted here, for a platform hook to read.
class DisplayAwakeHolds final : public DisplayAwake {
public:
    void keepAwake() override { ++holds_; }
    void allowSleep() override {
        if (holds_ > 0) --holds_;
    }
    int holds() const { return holds_; }

private:
    int holds_ = 0;
};

} // namespace halvoro
