#pragma once

#include "core/support/ClockTimer.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace halvoro {

class BoardMessageRouter;
class BoardSessions;
class Clock;
class KnxDevice;

// Notices at once a board that stops answering while the user works its items. A telegram sent
// for an item expects the board to be heard from within `kAnswerMs`. When it is not, the board
// counts as not answering: its links go down (the window's link state shows it), the items whose
// change it did not confirm are marked unconfirmed, and `notAnswering` says so. Until the board
// is heard from again, no telegram for it leaves: a board that is only stalled would carry out
// whatever reached it whenever it woke, long after the user gave up.
class BoardAnswerWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t kAnswerMs = 3000;

    // Hears every message believed from a board through `messages`; all outlive the watch.
    BoardAnswerWatch(BoardMessageRouter& messages, BoardSessions& sessions, Clock& clock);

    // A telegram for item `itemId` left for `board`.
    void expectAnswer(const KnxDevice& board, std::int64_t itemId);
    bool notAnswering(const KnxDevice& board) const;
    // A telegram for item `itemId` was held back: `board` is not answering.
    void withhold(const KnxDevice& board, std::int64_t itemId);

Q_SIGNALS:
    // `board` did not answer in time; its items' changes are unconfirmed.
    void stoppedAnswering(std::int64_t boardId);
    // A change of an item of `board` was not sent: the board is not answering.
    void withheld(std::int64_t boardId);

private:
    // A board's wait for an answer.
    struct Wait {
        explicit Wait(Clock& clock) : timer(clock) {}
        // The items of the telegrams sent since the board was last heard from; none: no wait.
        std::vector<std::int64_t> itemIds;
        // Kept from one wait to the next: a board answering every tap would otherwise leave a
        // pending task of the clock per tap. Restarted while its last tick is still pending, it
        // only moves that tick's deadline.
        ClockTimer timer;
    };

    void heardFrom(const KnxDevice& board);
    // The wait of board `boardId` reached its time limit; `board` is the record it started for,
    // gone when `alive` has expired.
    void timeLimitReached(std::int64_t boardId, const KnxDevice* board,
                          const std::weak_ptr<const int>& alive);
    void timedOut(const KnxDevice& board, const std::vector<std::int64_t>& itemIds);
    // Marks each item of the board's building with these ids unconfirmed.
    static void markUnconfirmed(const KnxDevice& board, const std::vector<std::int64_t>& itemIds);

    BoardSessions& sessions_;
    Clock& clock_;
    std::map<std::int64_t, Wait> waits_;
    std::set<std::int64_t> notAnswering_;
};

} // namespace halvoro
