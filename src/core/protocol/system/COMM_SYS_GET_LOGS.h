#pragma once

#include "core/protocol/system/COM_SYS.h"

namespace halvoro {

// Asks the main board for a log. Its body is {"id"} alone, without the base keys.
class COMM_SYS_GET_LOGS : public COM_SYS {
public:
    // `itemId` 0 asks for the building's log, an item's id for that item's.
    explicit COMM_SYS_GET_LOGS(std::int64_t itemId) : id(itemId) {}

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_LOGS; }
    Json toJson() const override;

    std::int64_t id = 0;
};

} // namespace halvoro
