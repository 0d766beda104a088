/*
 * Maps each board record to its session, keyed by the record's lifetime token, and forwards every
 * session's signal with its board attached. Expired entries are swept when a session is made or an
 * outsider added, not at the moment a record dies.
 */
#include "core/link/BoardSessions.h"

#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"

namespace halvoro {

BoardSessions::BoardSessions() = default;

BoardSessions::~BoardSessions() = default;

BoardSession& BoardSessions::of(const KnxDevice& board) {
    auto& slot = sessions_[board.lifetime()];
    if (!slot) {
        // Sweeping while slot is held is sound: the board's own token is alive, and erasing other
        // map entries leaves this reference valid.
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
    std::erase_if(outsiders_, [](const auto& entry) { return entry.first.expired(); });
}

void BoardSessions::addOutsider(KnxDevice& board) {
    dropGone();
    for (const auto& [alive, known] : outsiders_)
        if (known == &board && !alive.expired()) return;
    outsiders_.emplace_back(board.lifetime(), &board);
}

std::vector<KnxDevice*> BoardSessions::outsiders() {
    std::vector<KnxDevice*> living;
    // Records may have died since the last sweep, so the token is checked before the raw pointer
    // is handed out.
    for (const auto& [alive, board] : outsiders_)
        if (!alive.expired()) living.push_back(board);
    return living;
}

} // namespace halvoro
