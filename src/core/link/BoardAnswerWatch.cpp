#include "core/link/BoardAnswerWatch.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <algorithm>
#include <utility>

namespace halvoro {

BoardAnswerWatch::BoardAnswerWatch(BoardMessageRouter& messages, BoardSessions& sessions,
                                   Clock& clock)
    : sessions_(sessions), clock_(clock) {
    messages.handleHeard([this](const BoardMessage& message) {
        if (message.board()) heardFrom(*message.board());
    });
}

void BoardAnswerWatch::expectAnswer(const KnxDevice& board, std::int64_t itemId) {
    Wait& wait = waits_.try_emplace(board.id, clock_).first->second;
    const bool starts = wait.itemIds.empty();
    if (std::find(wait.itemIds.begin(), wait.itemIds.end(), itemId) == wait.itemIds.end())
        wait.itemIds.push_back(itemId);
    // The first telegram of a wait sets its time limit; later ones wait with it.
    if (!starts) return;
    wait.timer.start(kAnswerMs, [this, id = board.id, target = &board, alive = board.lifetime()] {
        timeLimitReached(id, target, alive);
    });
}

bool BoardAnswerWatch::notAnswering(const KnxDevice& board) const {
    return notAnswering_.contains(board.id);
}

void BoardAnswerWatch::withhold(const KnxDevice& board, std::int64_t itemId) {
    markUnconfirmed(board, {itemId});
    Q_EMIT withheld(board.id);
}

void BoardAnswerWatch::heardFrom(const KnxDevice& board) {
    // The wait ends; its timer's pending tick finds nothing to wait for.
    const auto wait = waits_.find(board.id);
    if (wait != waits_.end()) wait->second.itemIds.clear();
    if (notAnswering_.erase(board.id) != 0)
        AppLogger::i(QStringLiteral("board %1 answers again").arg(board.id));
}

void BoardAnswerWatch::timeLimitReached(std::int64_t boardId, const KnxDevice* board,
                                        const std::weak_ptr<const int>& alive) {
    Wait& wait = waits_.at(boardId);
    // One tick a wait: the timer is quiet until the next wait starts it.
    wait.timer.stop();
    const std::vector<std::int64_t> itemIds = std::exchange(wait.itemIds, {});
    // A board record replaced meanwhile (a synchronisation) starts afresh with its next telegram.
    if (itemIds.empty() || alive.expired()) return;
    timedOut(*board, itemIds);
}

void BoardAnswerWatch::timedOut(const KnxDevice& board, const std::vector<std::int64_t>& itemIds) {
    notAnswering_.insert(board.id);
    AppLogger::i(
        QStringLiteral("board %1 did not answer within %2 ms").arg(board.id).arg(kAnswerMs));
    // Its links are down until it answers a login again: the watchdog's minute is too long to
    // leave the user believing they are up.
    BoardSession& session = sessions_.of(board);
    if (session.localUp()) session.setLocalUp(false);
    if (session.brokerUp()) session.setBrokerUp(false);
    markUnconfirmed(board, itemIds);
    Q_EMIT stoppedAnswering(board.id);
}

void BoardAnswerWatch::markUnconfirmed(const KnxDevice& board,
                                       const std::vector<std::int64_t>& itemIds) {
    if (!board.building) return;
    for (const std::int64_t id : itemIds)
        for (const auto& item : std::vector(board.building->itemIndex().withId(id))) {
            if (!item || item->unconfirmed) continue;
            item->unconfirmed = true;
            item->updateViews();
        }
}

} // namespace halvoro
