/*
 * Groups a building's remotes, or the elements of a backup, by the board they belong to, and
 * converts remotes to and from the backup's JSON. Both groupings resolve the board through the
 * same lookup, so a remote and its backup entry land under the same key. Reading is done per
 * element: one that throws is kept as a placeholder and does not stop the others.
 */
#include "core/services/backups/RemoteBackups.h"

#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/support/AppLogger.h"

namespace halvoro {

std::optional<BackupBoard> backupBoardOf(const Building& building, std::int64_t itemId) {
    const auto item = findUniversalRemote(building, itemId);
    const KnxDevice* board = item ? item->getDevice() : nullptr;
    if (!board || board->id == 0) return std::nullopt;
    // The uid wins over the id. A board with id 12 and no uid gets the key "12" and the label
    // "دستگاه 12".
    if (!board->uid.empty()) return BackupBoard{board->uid, board->uid};
    const std::string id = std::to_string(board->id);
    return BackupBoard{id, "دستگاه " + id};
}

BackupGroups<std::shared_ptr<URRemote>> groupRemotes(const Building& building) {
    BackupGroups<std::shared_ptr<URRemote>> groups;
    for (const auto& remote : building.remotes.remoteList())
        groups.place(backupBoardOf(building, remote->itemId), remote);
    return groups;
}

// An element's item id is looked up in the building as it is now, so an entry whose item has since
// been removed goes without a board.
BackupGroups<std::size_t> groupBackupEntries(const Building& building, const Json& elements) {
    BackupGroups<std::size_t> groups;
    for (std::size_t index = 0; index < elements.size(); ++index) {
        std::optional<BackupBoard> board;
        try {
            board = backupBoardOf(building, URRemote::fromJson(elements[index]).itemId);
        } catch (const std::exception&) {
            // Without a board, as the user still sees and may tick it.
        }
        // Reached after a failed read too, with `board` still empty, so each index is placed
        // exactly once.
        groups.place(board, index);
    }
    return groups;
}

std::vector<std::string> remoteIds(const Building& building) {
    std::vector<std::string> ids;
    for (const auto& remote : building.remotes.remoteList())
        if (!remote->id.empty()) ids.push_back(remote->id);
    return ids;
}

QByteArray remoteBackupBytes(const Building& building, const std::set<std::string>& ids) {
    Json chosen = Json::array();
    // Walking the building's list rather than `ids` fixes the order; an id that matches no remote
    // adds nothing.
    for (const auto& remote : building.remotes.remoteList())
        if (ids.count(remote->id)) chosen.push_back(remote->toJson());
    // With the `replace` handler, a name with broken UTF-8 gets replacement characters; the
    // default handler would throw and lose the whole file.
    return QByteArray::fromStdString(chosen.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::vector<std::shared_ptr<URRemote>> readBackupRemotes(const Building& building,
                                                         const std::vector<Json>& elements) {
    std::vector<std::shared_ptr<URRemote>> read;
    for (const Json& element : elements) {
        try {
            auto remote = std::make_shared<URRemote>(URRemote::fromJson(element));
            // The backup may name another building, so the id read from it is overwritten.
            remote->buildingId = building.id;
            read.push_back(std::move(remote));
        } catch (const std::exception& error) {
            AppLogger::e(QStringLiteral("Error parsing remote: %1").arg(error.what()));
            // The null keeps positions aligned: read[i] belongs to elements[i], so callers must
            // check for null before use.
            read.push_back(nullptr);
        }
    }
    return read;
}

} // namespace halvoro
