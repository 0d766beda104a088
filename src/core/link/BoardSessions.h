#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace halvoro {

class Auth;
class BoardSession;
class KnxDevice;

// The link's sessions of the boards of the signed-in account, one per board record, made at
// first use. A synchronisation brings new records, and with them new sessions; the sessions of
// records that are gone are dropped. The application object owns the one registry.
class BoardSessions final : public QObject {
    Q_OBJECT
public:
    BoardSessions();
    ~BoardSessions() override;
    BoardSessions(const BoardSessions&) = delete;
    BoardSessions& operator=(const BoardSessions&) = delete;

    // The session of `board`, made when it has none yet.
    BoardSession& of(const KnxDevice& board);
    // The same without making one: null when the board has none yet.
    const BoardSession* find(const KnxDevice& board) const;
    // Drops the sessions whose board records are gone.
    void dropGone();
    std::size_t size() const { return sessions_.size(); }

    // A board outside the account that the client sets up (one a local search found): what
    // comes from its address is its own while its record lives.
    void addOutsider(KnxDevice& board);
    // Those whose records live.
    std::vector<KnxDevice*> outsiders();

Q_SIGNALS:
    // A board's connection mode was worked out again: board-status views redraw.
    void connectionChanged(const KnxDevice& board);

private:
    // By the record's lifetime token: a record made later at the same address is another board.
    std::map<std::weak_ptr<const int>, std::unique_ptr<BoardSession>, std::owner_less<>> sessions_;
    std::vector<std::pair<std::weak_ptr<const int>, KnxDevice*>> outsiders_;
};

} // namespace halvoro
