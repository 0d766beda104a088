#pragma once

class QObject;

namespace halvoro {

// Keeps the display from sleeping while a holder needs it on, as the platform allows.
class DisplayAwake {
public:
    virtual ~DisplayAwake() = default;
    // `holder` wants the display awake (`awake`) or no longer needs it.
    virtual void keepAwake(const QObject* holder, bool awake) = 0;
};

} // namespace halvoro
