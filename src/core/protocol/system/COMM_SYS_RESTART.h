#pragma once

#include "core/protocol/RelayDestination.h"
#include "core/protocol/system/COM_SYS.h"

namespace halvoro {

// Restarts one board, or resets every board of the building.
class COMM_SYS_RESTART : public COM_SYS {
public:
    // `boardId` is the board to restart (0 with `everyBoard`).
    COMM_SYS_RESTART(bool everyBoard, std::int64_t boardId);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_RESTART; }
    Json toJson() const override;

    // Where the restart of a single board goes: the board itself when its address is known,
    // else the main board; null (not sent) when there is neither.
    template <typename Board>
    static Board* destination(Board& board, bool addressKnown,
                              std::type_identity_t<Board>* mainBoard) {
        return directOrThroughMainBoard(board, addressKnown, mainBoard);
    }

    bool resetAll = false;
    std::int64_t id = 0;
};

} // namespace halvoro
