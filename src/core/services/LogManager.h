#pragma once

#include "core/support/Json.h"

namespace halvoro {

class Building;
class ReceivedCommand;

// The board and server logs of one building. Not wired yet: a log reply is logged and dropped.
class LogManager {
public:
    explicit LogManager(Building& building) : building_(building) {}

    void handleCommand(const ReceivedCommand& command, const Json& reply);

private:
    Building& building_;
};

} // namespace halvoro
