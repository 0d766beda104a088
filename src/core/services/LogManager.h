#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro {

class Building;
class ReceivedCommand;

// The logs of one building: asks its main board once per run and keeps which months were
// fetched. Made by the building page and afresh for every log reply; all its state lives on
// the building.
class LogManager {
public:
    explicit LogManager(Building& building) : building_(building) {}

    // Unless the board's logs arrived in this run, asks the main board for the building's log
    // (nothing without a main board or a session to send through); then records the current
    // month and the one before it, by the session's clock.
    void getLogs();
    // Asks the main board for one item's log (nothing without a main board or a session).
    void getItemLog(std::int64_t itemId);
    // Records the month "YYYYMM" among the building's fetched months when the user may see
    // its logs.
    void downloadLogs(int year, int month);
    // A reply with "log" marks the board's logs as arrived and hands each entry with an "id"
    // to the building's item of that id.
    void handleCommand(const ReceivedCommand& command, const Json& reply);

    // "YYYYMM": the year in decimal, the month with a leading zero below 10.
    static std::string monthKey(int year, int month);

private:
    void setLogsInItems(const Json& entries);
    // True when a main board and a session took the request.
    bool askMainBoard(std::int64_t itemId);

    Building& building_;
};

} // namespace halvoro
