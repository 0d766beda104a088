#pragma once

namespace halvoro {

// Keeps the display from sleeping while a feature needs it, as the platform allows.
class DisplayAwake {
public:
    virtual ~DisplayAwake() = default;
    virtual void keepAwake() = 0;
    virtual void allowSleep() = 0;
};

} // namespace halvoro
