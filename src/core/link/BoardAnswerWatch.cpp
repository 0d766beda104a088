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

#include <QPointer>

#include <algorithm>

namespace halvoro {

BoardAnswerWatch::BoardAnswerWatch(BoardMessageRouter& messages, BoardSessions& sessions,
                                   Clock& clock)
    : sessions_(sessions), clock_(clock) {
    messages.handleHeard([this](const BoardMessage& message) {
        if (message.board()) heardFrom(*message.board());
    });
}

void BoardAnswerWatch::expectAnswer(const KnxDevice& board, std::int64_t itemId) {
    Waiting& waiting = waiting_[board.id];
    if (std::find(waiting.itemIds.begin(), waiting.itemIds.end(), itemId) == waiting.itemIds.end())
        waiting.itemIds.push_back(itemId);
    // The first telegram of a wait sets its time limit; later ones wait with it.
    if (waiting.round != 0) return;
    waiting.round = ++rounds_;
    const QPointer<BoardAnswerWatch> self(this);
    const std::uint64_t round = waiting.round;
    const KnxDevice* target = &board;
    const std::weak_ptr<const int> alive = board.lifetime();
    clock_.singleShot(kAnswerMs, [self, target, alive, round] {
        if (self && !alive.expired()) self->timedOut(*target, round);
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
    waiting_.erase(board.id);
    if (notAnswering_.erase(board.id) != 0)
        AppLogger::i(QStringLiteral("board %1 answers again").arg(board.id));
}

void BoardAnswerWatch::timedOut(const KnxDevice& board, std::uint64_t round) {
    const auto waiting = waiting_.find(board.id);
    if (waiting == waiting_.end() || waiting->second.round != round) return;
    const std::vector<std::int64_t> itemIds = std::move(waiting->second.itemIds);
    waiting_.erase(waiting);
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
