#pragma once

#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class URRemote;

// The board a remote's codes leave from, as the backups group remotes: keyed by its uid, or by
// its id in decimal when the uid is empty, and labelled alike ("دستگاه " and the id then).
struct BackupBoard {
    std::string key;
    std::string label;
};
// None when the remote's universal remote item is gone, has no board, or its board's id is 0.
std::optional<BackupBoard> backupBoardOf(const Building& building, std::int64_t itemId);

// What the backup screens list: a group per board in order of first appearance, then the
// members without a board.
template <class Member> struct BackupGroups {
    struct Group {
        BackupBoard board;
        std::vector<Member> members{};
    };
    std::vector<Group> boards{};
    std::vector<Member> withoutBoard{};

    void place(const std::optional<BackupBoard>& board, Member member) {
        if (!board) return withoutBoard.push_back(std::move(member));
        for (Group& group : boards)
            if (group.board.key == board->key) return group.members.push_back(std::move(member));
        boards.push_back({*board, {std::move(member)}});
    }
};

// The building's remotes by board.
BackupGroups<std::shared_ptr<URRemote>> groupRemotes(const Building& building);
// A backup's elements by board, as indices into `elements`; one that does not read as a remote
// is without a board.
BackupGroups<std::size_t> groupBackupEntries(const Building& building, const Json& elements);

// The ids of the building's remotes that have one, in list order.
std::vector<std::string> remoteIds(const Building& building);
// The backup file of the remotes whose ids are in `ids`: a JSON array of their records in the
// order of the building's list, in UTF-8.
QByteArray remoteBackupBytes(const Building& building, const std::set<std::string>& ids);

// The remotes a restore puts back: each element read as a remote of this building, in order;
// null for one that does not read (logged).
std::vector<std::shared_ptr<URRemote>> readBackupRemotes(const Building& building,
                                                         const std::vector<Json>& elements);

} // namespace halvoro
