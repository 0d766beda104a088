/*
 * Picks the board itself if its ip is set, else `mainBoard`, which may be null.
 */
#include "core/protocol/RelayDestination.h"

#include "core/link/KnxDevice.h"

namespace halvoro {

KnxDevice* directOrThroughMainBoard(KnxDevice& board, KnxDevice* mainBoard) {
    return board.ip.isNull() ? mainBoard : &board;
}

} // namespace halvoro
