#pragma once

#include "core/protocol/IntegerFieldCommand.h"

namespace halvoro {

// Asks the main board to synchronise one board: {"id", "r", "tick", "user"}.
class COMM_SYS_SYNC_DEVICE : public IntegerFieldCommand {
public:
    // `id` is the chosen board's id, 0 when none is chosen.
    explicit COMM_SYS_SYNC_DEVICE(std::int64_t id) : IntegerFieldCommand("id", id) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SYNC_DEVICE; }
};

} // namespace halvoro
