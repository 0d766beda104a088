#pragma once

#include <QObject>

#include <cstdint>
#include <map>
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
    void heardFrom(const KnxDevice& board);
    void timedOut(const KnxDevice& board, std::uint64_t round);
    // Marks each item of the board's building with these ids unconfirmed.
    static void markUnconfirmed(const KnxDevice& board, const std::vector<std::int64_t>& itemIds);

    struct Waiting {
        std::vector<std::int64_t> itemIds;
        // Which wait the running timer belongs to: one heard in between ended it.
        std::uint64_t round = 0;
    };

    BoardSessions& sessions_;
    Clock& clock_;
    std::map<std::int64_t, Waiting> waiting_;
    std::set<std::int64_t> notAnswering_;
    std::uint64_t rounds_ = 0;
};

} // namespace halvoro
