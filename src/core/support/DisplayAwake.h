#pragma once

#include <QObject>

#include <functional>
#include <set>

namespace halvoro {

// Keeps the display from going to sleep while someone needs it on (a song of this computer
// streaming to a player, the microphone sending). Each holder asks for itself; the display may
// sleep once no holder wants it awake, and a holder that is destroyed wants it no longer.
class DisplayAwake {
public:
    virtual ~DisplayAwake() = default;
    // `holder` wants the display awake (`awake`) or no longer needs it.
    virtual void keepAwake(const QObject* holder, bool awake) = 0;
};

// Follows the holders of a display, each until it lets go or is destroyed; `changed` runs when
// the display goes from free to held or back.
class DisplayHolderSet {
public:
    explicit DisplayHolderSet(std::function<void(bool awake)> changed = {})
        : changed_(std::move(changed)) {}

    void keepAwake(const QObject* holder, bool awake);
    bool awake() const { return !holders_.empty(); }

private:
    void update(const QObject* holder, bool awake);

    std::function<void(bool awake)> changed_;
    std::set<const QObject*> holders_;
    // The context of the connections to the holders' end: they go with this set.
    QObject watcher_;
};

// What this desktop can do: on Windows it asks the system to keep the display on while any
// holder wants it; elsewhere there is no portable means, so it only follows the holders.
class SystemDisplayAwake final : public DisplayAwake {
public:
    SystemDisplayAwake();
    ~SystemDisplayAwake() override;
    void keepAwake(const QObject* holder, bool awake) override {
        holders_.keepAwake(holder, awake);
    }

private:
    DisplayHolderSet holders_;
};

} // namespace halvoro
