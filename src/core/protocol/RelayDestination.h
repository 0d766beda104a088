#pragma once

#include <type_traits>

namespace halvoro {

// Where a request aimed at one board goes: the board itself when the link knows its address,
// else the building's main board, which relays it; null (not sent) when there is neither.
// `Board` is the model's board record, which this layer does not see.
template <typename Board>
Board* directOrThroughMainBoard(Board& board, bool addressKnown,
                                std::type_identity_t<Board>* mainBoard) {
    return addressKnown ? &board : mainBoard;
}

} // namespace halvoro
