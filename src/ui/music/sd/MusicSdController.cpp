/*
 * Turns presses on SD card entries into playback, selection and commands to the board. The listing
 * itself lives in the player: scanPath requests a folder, and playerChanged later notices the new
 * path or names and drops the selection. Folder operations are sent as single commands, while
 * moving and deleting files is done by uploading a JSON command file. Both changed and refused are
 * emitted for whoever displays the state.
 */
#include "ui/music/sd/MusicSdController.h"

#include "core/model/item/ItemPort.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/file/BoardPath.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/services/music/MusicManager.h"
#include "core/support/Json.h"

#include <QPointer>

#include <algorithm>

namespace halvoro {
namespace {

constexpr char kSdDeleteFilesPath[] = "/deleteFiles";
constexpr char kSdMoveFilesPath[] = "/moveFiles";

bool sdIsAudio(const Song& entry) {
    return entry.fileType == FileType::mp3_sd || entry.fileType == FileType::wav_pcm_sd;
}

std::vector<std::string> sdNamesOf(const std::vector<Song>& entries) {
    std::vector<std::string> names;
    for (const Song& entry : entries)
        names.push_back(entry.name);
    return names;
}

} // namespace

// follow comes before the scan, so that the player's answer to this first request is already being
// listened for.
MusicSdController::MusicSdController(std::shared_ptr<MusicPlayer> player, QObject* parent)
    : QObject(parent), player_(std::move(player)) {
    player_->sdPath = kRoot;
    follow();
    scanPath(kRoot);
}

// Takes over the new player's folder as it stands: unlike the constructor, it neither resets the
// path nor requests a listing.
void MusicSdController::updatePlayer(std::shared_ptr<MusicPlayer> player) {
    player_ = std::move(player);
    follow();
    Q_EMIT changed();
}

// The old connections go first, or the previous player would still be heard. On the first call
// they are empty, and disconnecting them does nothing. The seen path and names are the baseline
// for playerChanged.
void MusicSdController::follow() {
    disconnect(changedConnection_);
    disconnect(refusedConnection_);
    seenPath_ = player_->sdPath;
    seenEntries_ = sdNamesOf(player_->sdSongs);
    changedConnection_ =
        connect(player_.get(), &Item::changed, this, &MusicSdController::playerChanged);
    refusedConnection_ =
        connect(player_.get(), &MusicPlayer::sdCardRefused, this,
                [this](CommandTypes type, std::int64_t result) {
                    Q_EMIT refused(
                        {.why = SdCardRefusal::Why::boardRefused, .type = type, .result = result});
                });
}

void MusicSdController::playerChanged() {
    // A new listing arrives unselected.
    std::vector<std::string> entries = sdNamesOf(player_->sdSongs);
    // The signal also comes for changes that have nothing to do with the card. Only another path
    // or other names count as a new listing, so the selection survives the rest.
    if (player_->sdPath != seenPath_ || entries != seenEntries_) {
        seenPath_ = player_->sdPath;
        seenEntries_ = std::move(entries);
        selected_.clear();
        selectionMode_ = false;
    }
    Q_EMIT changed();
}

void MusicSdController::refreshPage() {
    scanPath(player_->sdPath);
}

// A path outside the root is dropped silently, without a refusal.
void MusicSdController::scanPath(const std::string& path) {
    if (!BoardPath::isWithin(path, kRoot)) return;
    player_->listSdFolder(path);
}

bool MusicSdController::backButtonEnable() const {
    return player_->sdPath != kRoot;
}

// Goes up from sdListingPath if it is set, otherwise from the folder shown. Without a parent
// nothing is sent.
void MusicSdController::returnBackPressed() {
    const std::string& listing =
        player_->sdListingPath.empty() ? player_->sdPath : player_->sdListingPath;
    if (const auto parent = Song::parentPath(listing)) scanPath(*parent);
}

std::vector<Song> MusicSdController::getAllCurrentSong(const MusicPlayer& player) {
    std::vector<Song> songs;
    std::copy_if(player.sdSongs.begin(), player.sdSongs.end(), std::back_inserter(songs),
                 sdIsAudio);
    return songs;
}

void MusicSdController::pressed(const Song& entry) {
    if (entry.fileType == FileType::folder_sd) {
        // Opening a folder would bring a new listing and so lose the selection; while selecting,
        // the press is ignored.
        if (!selectionMode_) scanPath(entry.path);
        return;
    }
    if (!sdIsAudio(entry)) return;
    if (!selectionMode_) {
        MusicManager::playAudio(*player_, entry, getAllCurrentSong(*player_));
        return;
    }
    // erase returns how many paths it removed: 1 means the song was selected and now is not, 0
    // means it is added. Removing the last one ends the mode, so the next press plays again.
    if (!selected_.erase(entry.path)) selected_.insert(entry.path);
    if (selected_.empty()) selectionMode_ = false;
    Q_EMIT changed();
}

// Only an mp3 starts a selection by being held; a wav can join by a press once the mode is on.
void MusicSdController::longPressed(const Song& entry) {
    if (entry.fileType != FileType::mp3_sd) return;
    selected_.insert(entry.path);
    selectionMode_ = true;
    Q_EMIT changed();
}

// Filters the listing instead of walking the set, so the result is in listing order.
std::vector<Song> MusicSdController::selectedSongs() const {
    std::vector<Song> songs;
    std::copy_if(player_->sdSongs.begin(), player_->sdSongs.end(), std::back_inserter(songs),
                 [this](const Song& entry) { return isSelected(entry); });
    return songs;
}

bool MusicSdController::canSelectAll() const {
    return selected_.empty() &&
           std::any_of(player_->sdSongs.begin(), player_->sdSongs.end(), sdIsAudio);
}

void MusicSdController::selectAll() {
    for (const Song& entry : player_->sdSongs)
        if (sdIsAudio(entry)) selected_.insert(entry.path);
    selectionMode_ = !selected_.empty();
    Q_EMIT changed();
}

void MusicSdController::clearSelection() {
    selected_.clear();
    selectionMode_ = false;
    Q_EMIT changed();
}

// Only remembers folder and names; the card changes at pasteCut. The names must be read before
// clearSelection, whose signal then also lets the paste button appear.
void MusicSdController::cut() {
    clipboard_ = COMM_FTP_MOVE_FILES();
    clipboard_.src = targetFolder();
    clipboard_.files = sdNamesOf(selectedSongs());
    clearSelection();
}

// A cut can be pasted once: the clipboard is emptied straight away, without waiting for the
// upload's result. The command's text has been produced by then.
void MusicSdController::pasteCut() {
    if (clipboard_.files.empty() || clipboard_.src.empty()) return;
    clipboard_.dest = targetFolder();
    writeCommandFile(kSdMoveFilesPath, clipboard_);
    clipboard_ = COMM_FTP_MOVE_FILES();
    Q_EMIT changed();
}

void MusicSdController::deleteSelected() {
    const std::string& listing =
        player_->sdListingPath.empty() ? player_->sdPath : player_->sdListingPath;
    writeCommandFile(kSdDeleteFilesPath,
                     COMM_FTP_DELETE_FILES(listing + "/", sdNamesOf(selectedSongs())));
}

// Returns true when the name was refused. No command was sent in that case, so the type and result
// are mere fillers.
bool MusicSdController::refuseUnsafe(const std::string& name) {
    if (BoardPath::isSafeName(name)) return false;
    Q_EMIT refused({.why = SdCardRefusal::Why::unsafeName,
                    .type = CommandTypes::COMM_FTP_SCAN_PATH,
                    .result = 0});
    return true;
}

bool MusicSdController::newFolder(const QString& name) {
    const std::string typed = name.toStdString();
    if (refuseUnsafe(typed)) return false;
    const std::string& listing =
        player_->sdListingPath.empty() ? player_->sdPath : player_->sdListingPath;
    const std::string path = listing + "/" + typed + "/";
    if (!BoardPath::isWithin(path, kRoot)) return false;
    player_->sendCommand(COMM_FTP_NEW_FOLDER(path));
    return true;
}

// The listed name and parent are checked as well as the typed name, because all three end up in
// paths. For parent p, folder Old and input New, the command carries p/, p/Old and p/New.
bool MusicSdController::renameFolder(const Song& folder, const QString& newName) {
    const std::string typed = newName.toStdString();
    if (refuseUnsafe(typed)) return false;
    const auto parent = Song::parentPath(folder.path);
    if (!parent || !BoardPath::isWithin(*parent, kRoot) || !BoardPath::isSafeName(folder.name))
        return false;
    player_->sendCommand(
        COMM_FTP_RENAME(*parent + "/", *parent + "/" + folder.name, *parent + "/" + typed));
    return true;
}

void MusicSdController::deleteFolder(const Song& folder) {
    // The card's root is no folder to delete.
    if (!BoardPath::isWithin(folder.path, kRoot) || folder.path == kRoot) return;
    player_->sendCommand(COMM_FTP_DELETE_FOLDER(folder.path, folder.path));
}

std::string MusicSdController::targetFolder() const {
    return player_->sdPath + "/";
}

void MusicSdController::writeCommandFile(const std::string& path, const Command& command) {
    ItemPort* port = player_->context ? player_->context->items : nullptr;
    // Written as the board would have it sent: "user" is this device's.
    const SessionContext* session = player_->context;
    const std::string text =
        command.jsonTextSentBy(session && session->auth ? session->auth->deviceUserId() : 0);
    // The upload may finish after this call, so the callback copies the type instead of keeping
    // the command, and checks that the controller still exists.
    const auto failed = [self = QPointer(this), type = command.commandType()] {
        if (self)
            Q_EMIT self->refused(
                {.why = SdCardRefusal::Why::commandFileFailed, .type = type, .result = 0});
    };
    // Failure is reported in each case: at once if there is no port or the upload does not start,
    // later if it ends unwritten.
    if (!port ||
        !port->upload(*player_, path, QByteArray::fromStdString(text), [failed](bool written) {
            if (!written) failed();
        }))
        failed();
}

} // namespace halvoro
