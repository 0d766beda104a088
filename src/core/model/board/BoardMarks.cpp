/*
 * Remembers boards by weak tokens that keep no record alive; each mark first drops the expired
 * ones, bounding the set.
 */
#include "core/model/board/BoardMarks.h"

#include "core/model/board/KnxDevice.h"

namespace halvoro {

void BoardMarks::mark(const KnxDevice& board) {
    std::erase_if(marks_, [](const auto& mark) { return mark.expired(); });
    marks_.insert(board.lifetime());
}

bool BoardMarks::marked(const KnxDevice& board) const {
    return marks_.contains(board.lifetime());
}

} // namespace halvoro
