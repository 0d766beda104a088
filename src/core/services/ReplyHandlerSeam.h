#pragma once

#include "core/support/Json.h"

namespace halvoro {

class KnxDevice;
class ReceivedCommand;

// A board reply handler whose service is not wired yet: it logs each reply it gets and drops it,
// so that the dispatcher already routes to its final owner.
class ReplyHandlerSeam {
public:
    explicit ReplyHandlerSeam(const char* service) : service_(service) {}

    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply);

private:
    const char* service_;
};

} // namespace halvoro
