/*
 * Picks the receiving board by handing both candidates to the relay rule.
 */
#include "core/protocol/bridge/COMM_BR_IDENTIFY_DEVICE.h"

#include "core/protocol/RelayDestination.h"

namespace halvoro {

KnxDevice* COMM_BR_IDENTIFY_DEVICE::destination(KnxDevice& board, KnxDevice* mainBoard) {
    return directOrThroughMainBoard(board, mainBoard);
}

} // namespace halvoro
