#pragma once

#include "core/protocol/RelayDestination.h"
#include "core/protocol/UidCommand.h"

namespace halvoro {

// Makes the board whose uid is `uid` show itself (lights or beeps).
class COMM_BR_IDENTIFY_DEVICE : public UidCommand {
public:
    using UidCommand::UidCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_IDENTIFY_DEVICE; }

    // Where the request goes: the board itself when its address is known, else the building's
    // main board, which relays it; null (not sent) when there is neither.
    template <typename Board>
    static Board* destination(Board& board, bool addressKnown,
                              std::type_identity_t<Board>* mainBoard) {
        return directOrThroughMainBoard(board, addressKnown, mainBoard);
    }
};

} // namespace halvoro
