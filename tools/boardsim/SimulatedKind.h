#pragma once

#include "core/support/Json.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace halvoro::boardsim {

// How a board plays one item of a kind whose telegrams do more than become its state: a motor
// that runs for its travel time, a lock pulsed open, an outlet's delay. It works on the item's
// state, which the board's item list keeps (and outlives it) and reports.
class SimulatedKind {
public:
    // Tells the client the item's state changed on its own (a motor reached its end).
    using Report = std::function<void()>;

    virtual ~SimulatedKind() = default;
    // Plays `telegram` (never a full-state request) on the item's state; false leaves it to the
    // plain rule, under which the telegram's keys become the state.
    virtual bool apply(const Json& telegram) = 0;
    // What the item answers the telegram it last took in `apply`, when that is not its state (a
    // schedule asked for): a packet, or a list of packets sent in that order; null for the state.
    virtual const Json* answer() const { return nullptr; }
    // The packets the item answers a file written to its board with (a code it was sent); none
    // for a file it has no business with.
    virtual Json fileStored(const QString& path, const QByteArray& bytes);
    // The packets the item sends when a key of a physical remote is pressed in its reach, the
    // board reading it as `capture` (its "data", the code, and the format keys); none for an
    // item that hears no remote, or does not listen now.
    virtual Json keyPressed(const Json& capture);
    // The state was changed at the board (the items file was edited); the state is reported
    // after it.
    virtual void changedAtBoard() {}
    // What the item keeps beyond its state, as its entry in an items file sets it up (a light's
    // schedules); keys of an object.
    virtual Json kept() const;
};

// The integer under `key` of a telegram or state, or `fallback` when it is missing or of another
// type.
std::int64_t integerIn(const Json& object, const char* key, std::int64_t fallback);

// The longest a board's timer runs: a day.
inline constexpr std::int64_t kLongestTimerMs = 24 * 60 * 60 * 1000;
// A time a telegram asks for, as a board's timer runs it: from 0 to kLongestTimerMs.
std::int64_t timerMs(std::int64_t ms);

} // namespace halvoro::boardsim
