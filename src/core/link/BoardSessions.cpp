#include "core/link/BoardSessions.h"

#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"

namespace halvoro {

BoardSessions::BoardSessions() = default;

BoardSessions::~BoardSessions() = default;

BoardSession& BoardSessions::of(const KnxDevice& board) {
    auto& slot = sessions_[board.lifetime()];
    if (!slot) {
        dropGone();
        slot = std::make_unique<BoardSession>(board);
        BoardSession* session = slot.get();
        connect(session, &BoardSession::connectionChanged, this,
                [this, session] { Q_EMIT connectionChanged(session->board()); });
    }
    return *slot;
}

const BoardSession* BoardSessions::find(const KnxDevice& board) const {
    const auto found = sessions_.find(board.lifetime());
    return found == sessions_.end() ? nullptr : found->second.get();
}

void BoardSessions::dropGone() {
    std::erase_if(sessions_, [](const auto& entry) { return entry.first.expired(); });
}

} // namespace halvoro
