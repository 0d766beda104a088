#pragma once

#include "core/protocol/IntegerFieldCommand.h"

namespace halvoro {

// Ends the maker's support access to the building: {"uv", "r", "tick", "user"}.
class COMM_SYS_CANCEL_SUPPORT : public IntegerFieldCommand {
public:
    // `uv` is the building's users version.
    explicit COMM_SYS_CANCEL_SUPPORT(std::int64_t uv) : IntegerFieldCommand("uv", uv) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_CANCEL_SUPPORT; }
};

} // namespace halvoro
