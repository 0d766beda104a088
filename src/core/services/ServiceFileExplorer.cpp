#include "core/services/ServiceFileExplorer.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/file/BoardPath.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {
namespace {

// The card's root: no path the board names may lead outside it.
constexpr std::string_view kExplorerCardRoot = "/1:";

// Held, not borrowed: a view redrawn for one player may change the building's items.
std::vector<std::shared_ptr<MusicPlayer>> musicPlayersOf(const KnxDevice& board) {
    if (!board.building) throw std::logic_error("board has no building");
    auto players = board.building->getMusicPlayers();
    std::erase_if(players, [&board](const auto& player) { return player->deviceId != board.id; });
    return players;
}

// The folder to list again after the board answered a change; none when there is no such folder.
std::optional<std::string> folderToRelist(CommandTypes type, const Json& reply) {
    switch (type) {
    case CommandTypes::COMM_FTP_NEW_FOLDER:
        return Song::parentPath(COMM_FTP_NEW_FOLDER::fromJson(reply).path);
    case CommandTypes::COMM_FTP_RENAME: {
        // The answer names the parent with its trailing "/": listed so, the folder would not be
        // the one shown ("/1:/" is not the root) and its entries' paths would double the "/".
        std::string folder = COMM_FTP_RENAME::fromJson(reply).path;
        if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
        return folder;
    }
    case CommandTypes::COMM_FTP_DELETE_FOLDER:
        return Song::parentPath(COMM_FTP_DELETE_FOLDER::fromJson(reply).path);
    default:
        return std::nullopt;
    }
}

// Folders before files; then by the board's index; equal indexes by name in UTF-16 code-unit
// order, as the board's other clients sort them.
bool listedBefore(const Song& a, const Song& b) {
    const bool aFolder = a.fileType == FileType::folder_sd;
    const bool bFolder = b.fileType == FileType::folder_sd;
    if (aFolder != bFolder) return aFolder;
    if (a.index != b.index) return a.index < b.index;
    return QString::fromStdString(a.name) < QString::fromStdString(b.name);
}

} // namespace

ServiceFileExplorer::ServiceFileExplorer(BoardMessageRouter& messages) {
    using T = CommandTypes;
    for (const T type : {T::COMM_FTP_SCAN_PATH, T::COMM_FTP_NEW_FOLDER, T::COMM_FTP_DELETE_FOLDER,
                         T::COMM_FTP_RENAME, T::COMM_FTP_DELETE_FILES, T::COMM_FTP_MOVE_FILES})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            handleCommand(*message.board(), message.type(), message.json());
        });
}

void ServiceFileExplorer::handleCommand(KnxDevice& board, CommandTypes type,
                                        const Json& reply) const {
    try {
        const auto players = musicPlayersOf(board);
        if (players.empty()) return;
        const std::int64_t result = json::integer(reply, "r");
        // A refusal is the user's to see; an empty listing in its place would hide it.
        if (result > 0 && type != CommandTypes::COMM_FTP_DELETE_FILES &&
            type != CommandTypes::COMM_FTP_MOVE_FILES) {
            for (const auto& player : players)
                Q_EMIT player->sdCardRefused(type, result);
            if (type == CommandTypes::COMM_FTP_SCAN_PATH) return;
        }
        if (type == CommandTypes::COMM_FTP_SCAN_PATH) {
            const COMM_FTP_SCAN_PATH listing = COMM_FTP_SCAN_PATH::fromJson(reply);
            if (!BoardPath::isWithin(listing.path, kExplorerCardRoot))
                throw std::runtime_error("listing outside the card: " + listing.path);
            for (const auto& player : players)
                scanPath(listing, *player);
            return;
        }
        const std::optional<std::string> folder = folderToRelist(type, reply);
        if (!folder || !BoardPath::isWithin(*folder, kExplorerCardRoot)) return;
        for (const auto& player : players)
            player->sendCommand(COMM_FTP_SCAN_PATH(*folder));
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("file explorer reply of board %1 dropped: %2")
                         .arg(board.id)
                         .arg(error.what()));
    }
}

void ServiceFileExplorer::scanPath(const COMM_FTP_SCAN_PATH& reply, MusicPlayer& player) {
    std::vector<Song> listed;
    try {
        for (const Json& entry : reply.list) {
            Song song = Song::fromJson(entry);
            song.prepareSong();
            // A name that is no single entry of the folder would take its path off the card.
            if (!BoardPath::isSafeName(song.name)) continue;
            song.path = reply.path + "/" + song.name;
            if (song.fileType != FileType::other) listed.push_back(std::move(song));
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("listing of %1 for player %2 cut short: %3")
                         .arg(QString::fromStdString(reply.path))
                         .arg(player.id)
                         .arg(error.what()));
        return;
    }
    if (!reply.continuesListing()) {
        player.sdSongs.clear();
        player.sdListingPath = reply.path;
    }
    player.sdSongs.insert(player.sdSongs.end(), std::make_move_iterator(listed.begin()),
                          std::make_move_iterator(listed.end()));
    std::stable_sort(player.sdSongs.begin(), player.sdSongs.end(), listedBefore);
    if (!reply.completesListing()) return;
    player.sdPath = reply.path;
    player.sdLoading = false;
    player.updateViews();
}

} // namespace halvoro
