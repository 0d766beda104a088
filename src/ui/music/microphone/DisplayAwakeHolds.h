#pragma once

#include "core/services/music/microphone/DisplayAwake.h"

#include <set>

namespace halvoro {

// The holders of this computer's display. Desktop systems offer no portable way to keep it lit,
// so the holders are only followed here, for a platform hook to read.
class DisplayAwakeHolds final : public DisplayAwake {
public:
    void keepAwake(const QObject* holder, bool awake) override {
        if (awake)
            holders_.insert(holder);
        else
            holders_.erase(holder);
    }
    bool awake() const { return !holders_.empty(); }

private:
    std::set<const QObject*> holders_;
};

} // namespace halvoro
