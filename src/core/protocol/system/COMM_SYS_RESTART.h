#pragma once

#include "core/protocol/system/COM_SYS.h"

namespace halvoro {

class KnxDevice;

// Restarts one board, or resets every board of the building.
class COMM_SYS_RESTART : public COM_SYS {
public:
    // `id` is the board to restart (0 with `resetAll`).
    COMM_SYS_RESTART(bool resetAll, std::int64_t id);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_RESTART; }
    Json toJson() const override;

    // Where the restart of a single board goes: the board itself when its address is known,
    // else the main board; null (not sent) when there is neither.
    static KnxDevice* destination(KnxDevice& board, KnxDevice* mainBoard);

    bool resetAll = false;
    std::int64_t id = 0;
};

} // namespace halvoro
