#pragma once

namespace halvoro {

class KnxDevice;

// Where a request aimed at one board goes: the board itself when its address is known, else the
// building's main board, which relays it; null (not sent) when there is neither.
KnxDevice* directOrThroughMainBoard(KnxDevice& board, KnxDevice* mainBoard);

} // namespace halvoro
