#pragma once

#include "core/protocol/Command.h"

#include <vector>

namespace halvoro {

// The carrier of item telegrams: every item command reaches its board inside one of these.
class COMM_BR_SEND_TELEGRAM : public Command {
public:
    explicit COMM_BR_SEND_TELEGRAM(std::vector<Json> telegrams);
    ~COMM_BR_SEND_TELEGRAM() override;

    CommandTypes commandType() const override { return CommandTypes::COMM_BR_SEND_TELEGRAM; }
    Json toJson() const override;
    std::string jsonTextSentBy(std::int64_t senderId) const override;

    // Each a telegram's JSON: at least "id" (the item) and "com" (the operation).
    std::vector<Json> packets;
    // The telegrams only ask the board for what it holds and change nothing there. Not sent:
    // the sender's own mark.
    bool onlyAsks = false;
};

} // namespace halvoro
