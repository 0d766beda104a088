#include "core/protocol/bridge/COMM_BR_IDENTIFY_DEVICE.h"

#include "core/link/KnxDevice.h"

namespace halvoro {

KnxDevice* COMM_BR_IDENTIFY_DEVICE::destination(KnxDevice& board, KnxDevice* mainBoard) {
    return board.ip.isNull() ? mainBoard : &board;
}

} // namespace halvoro
