#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A board's IR or RF remote transmitter-receiver: the one place where the remote screens talk
// to the board.
class UniversalRemote : public Item {
public:
    ~UniversalRemote() override;

    // The key packets sent last, oldest first, each with its "data"; at most six.
    std::vector<Json> sendQueue;
    // Id of the last capture packet taken.
    std::int64_t capturedId = 0;
    // The room temperature the board last reported, rounded up.
    std::int64_t temperature = 18;
    // The code entries of the capture under way.
    std::vector<std::int64_t> captureBuffer;
    // 0 idle, 1 sending, 2 acknowledged, 3 no answer.
    std::int64_t sendStatus = 0;

    // An empty object: the board database carries no options for it.
    JsonValue generateOptions() override;

protected:
    explicit UniversalRemote(const Item& item);
};

} // namespace halvoro
