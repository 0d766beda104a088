/*
 * Keeps the songs found in the chosen folders, the selection among them, and a queue of files to
 * copy to the player's card. Changing the folders stores them and starts a new scan, whose signals
 * fill the song list batch by batch. Playing hands a list to MusicManager. Copies run one at a
 * time: copyRequested announces the first entry's bytes, and the queue moves on when uploadEnded
 * is called. State changes are announced through the single signal `changed`.
 */
#include "core/services/music/local/MusicDeviceController.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/file/BoardPath.h"
#include "core/services/files/FileManager.h"
#include "core/services/music/MusicManager.h"
#include "core/support/AppLogger.h"
#include "core/support/Json.h"

#include <algorithm>
#include <set>
#include <utility>

namespace halvoro {

MusicDeviceController::MusicDeviceController(MusicPlayer* player, StorageManager& store,
                                             QStringList defaultFolders, const LocalFolders& disk,
                                             QObject* parent)
    : QObject(parent), player_(player), store_(store), defaultFolders_(std::move(defaultFolders)),
      scan_(disk) {
    connect(&scan_, &LocalMusicScan::songsFound, this, [this](const std::vector<LocalSong>& found) {
        songs_.insert(songs_.end(), found.begin(), found.end());
        Q_EMIT changed();
    });
    connect(&scan_, &LocalMusicScan::progressed, this, [this](qint64 done, qint64 total) {
        scanDone_ = done;
        scanTotal_ = total;
        Q_EMIT changed();
    });
    connect(&scan_, &LocalMusicScan::folderUnreadable, this, [this](const QString& folder) {
        unreadableFolders_.append(folder);
        Q_EMIT changed();
    });
    connect(&scan_, &LocalMusicScan::finished, this, [this] { Q_EMIT changed(); });
    loadFolders();
    // The storage permission is always granted on this platform.
    getAllMusics();
}

QStringList MusicDeviceController::defaultFolders(const FileManager& files) {
    return {files.getMusicsPath(), files.getDownloadMusicsPath()};
}

void MusicDeviceController::updatePlayer(MusicPlayer* player) {
    player_ = player;
    Q_EMIT changed();
}

// Defaults apply when nothing was ever stored. A stored empty array is a choice of no folders and
// stays empty.
void MusicDeviceController::loadFolders() {
    folders_.clear();
    if (store_.containsKey(storeKeys::deviceFolders)) {
        // With exceptions off, malformed text parses to a discarded value, which is no array and
        // so ends in the logged branch with no folders.
        const Json stored =
            Json::parse(store_.readString(storeKeys::deviceFolders), nullptr, false);
        if (stored.is_array()) {
            for (const Json& folder : stored)
                if (folder.is_string())
                    folders_.append(QString::fromStdString(folder.get<std::string>()));
        } else {
            AppLogger::e(QStringLiteral("the stored song folders cannot be read"));
        }
    } else {
        folders_ = defaultFolders_;
    }
    Q_EMIT changed();
}

void MusicDeviceController::storeFolders() {
    Json list = Json::array();
    for (const QString& folder : folders_)
        list.push_back(folder.toStdString());
    store_.writeString(storeKeys::deviceFolders, list.dump());
    getAllMusics();
}

// The lists are emptied together with the start of a new scan, which drops the results of the one
// before, so old and new songs do not mix.
void MusicDeviceController::getAllMusics() {
    songs_.clear();
    unreadableFolders_.clear();
    scanDone_ = 0;
    scanTotal_ = 0;
    scan_.start(folders_);
    Q_EMIT changed();
}

void MusicDeviceController::cancelScan() {
    scan_.cancel();
}

void MusicDeviceController::addFolder(const QString& folder) {
    folders_.append(folder);
    storeFolders();
}

void MusicDeviceController::resetFolders() {
    folders_ = defaultFolders_;
    storeFolders();
}

void MusicDeviceController::deleteFolder(const QString& folder) {
    // Takes out each equal entry, as addFolder does not check whether the folder is already
    // listed.
    folders_.removeAll(folder);
    storeFolders();
}

// Gives each artist once, in the order of their first song and with that song's picture: songs by
// A, B, A give A, B. Songs without an artist are left out.
std::vector<DeviceArtist> MusicDeviceController::artists() const {
    std::vector<DeviceArtist> out;
    std::set<std::string> seen;
    for (const LocalSong& local : songs_)
        if (!local.song.artist.empty() && seen.insert(local.song.artist).second)
            out.push_back({local.song.artist, local.song.attachedPicture});
    return out;
}

std::size_t MusicDeviceController::selectedCount() const {
    return std::size_t(std::ranges::count_if(songs_, &LocalSong::selected));
}

// An empty list leaves the current one in place. Without a player the list is still kept, but
// nothing is started.
void MusicDeviceController::play(std::vector<Song> list) {
    if (list.empty()) return;
    currentList_ = std::move(list);
    if (player_) MusicManager::playAudio(*player_, currentList_.front(), currentList_);
    Q_EMIT changed();
}

void MusicDeviceController::pressSong(std::size_t index) {
    if (index >= songs_.size()) return;
    if (selectionMode_) {
        songs_[index].selected = !songs_[index].selected;
        // Deselecting the last song leaves selection mode, so the next press plays again.
        if (selectedCount() == 0) selectionMode_ = false;
        Q_EMIT changed();
        return;
    }
    // The pressed song must come first, because play starts the front of the list. Pressing index
    // 2 of 5 songs plays 2, 3 and 4; the earlier ones are not queued.
    std::vector<Song> list;
    for (std::size_t i = index; i < songs_.size(); ++i)
        list.push_back(songs_[i].song);
    play(std::move(list));
}

void MusicDeviceController::longPressSong(std::size_t index) {
    if (index >= songs_.size()) return;
    songs_[index].selected = true;
    selectionMode_ = true;
    Q_EMIT changed();
}

void MusicDeviceController::selectAll() {
    selectionMode_ = true;
    for (LocalSong& song : songs_)
        song.selected = true;
    Q_EMIT changed();
}

void MusicDeviceController::endSelection() {
    selectionMode_ = false;
    for (LocalSong& song : songs_)
        song.selected = false;
    Q_EMIT changed();
}

void MusicDeviceController::playSelected() {
    std::vector<Song> list;
    for (const LocalSong& song : songs_)
        if (song.selected) list.push_back(song.song);
    play(std::move(list));
}

void MusicDeviceController::showSdCard() {
    if (player_) player_->usingStorage = UsingStorage::sd;
    Q_EMIT changed();
}

void MusicDeviceController::queueSelectedForUpload(const std::string& sdFolder) {
    for (LocalSong& song : songs_) {
        if (!song.selected) continue;
        // A progress of -1 marks an entry still waiting; removeUpload relies on it.
        uploadQueue_.push_back({sdFolder, song, -1});
        song.selected = false;
    }
    // While a copy is under way new entries just wait, and uploadEnded reaches them in turn.
    if (!uploading_ && !uploadQueue_.empty()) {
        uploading_ = true;
        sendFirstUpload();
    }
    Q_EMIT changed();
}

// Needs a queue that is not empty. A file that cannot be sent is ended at once through
// uploadEnded, which calls back here for the next, until one is sent or the queue runs out.
void MusicDeviceController::sendFirstUpload() {
    const UploadQueueSong& entry = uploadQueue_.front();
    QByteArray bytes;
    try {
        bytes = entry.song.song.getData();
    } catch (const SongFileError& error) {
        // A file gone since the scan cannot be copied: its turn ends as a refused copy would,
        // rather than holding up the songs behind it.
        AppLogger::e(QString::fromStdString(error.what()));
        // This pops the entry that `entry` refers to, so nothing may use the reference afterwards.
        uploadEnded();
        return;
    }
    // The name of a file of this computer goes into a path on the card: one that the card would
    // read as more than one entry ("..\\x.mp3" is a legal name here) could leave the folder.
    const std::string name =
        localSongFileName(QString::fromStdString(entry.song.song.path)).toStdString();
    if (!BoardPath::isSafeName(name)) {
        AppLogger::e(QStringLiteral("not copied to the card, its name is not a plain one: %1")
                         .arg(QString::fromStdString(entry.song.song.path)));
        uploadEnded();
        return;
    }
    // Folder and name are joined as they are, so the folder must bring its own closing separator:
    // "a/" and "x.mp3" give "a/x.mp3".
    inTransfer_ = entry.folder + name;
    Q_EMIT copyRequested(inTransfer_, bytes);
}

void MusicDeviceController::uploadProgressed(int percent) {
    // A report arriving after stopUploads has emptied the queue is ignored.
    if (uploadQueue_.empty()) return;
    // Clamping keeps a reported value apart from the waiting mark: -5 becomes 0, 120 becomes 100.
    uploadQueue_.front().progress = std::clamp(percent, 0, 100);
    Q_EMIT changed();
}

void MusicDeviceController::removeUpload(std::size_t index) {
    if (index >= uploadQueue_.size() || uploadQueue_[index].progress >= 0) return;
    // The first entry is already asked of the board while uploading, even before its first report.
    if (index == 0 && uploading_) return;
    uploadQueue_.erase(uploadQueue_.begin() + std::ptrdiff_t(index));
    Q_EMIT changed();
}

void MusicDeviceController::stopUploads() {
    if (uploadQueue_.empty()) return;
    uploadQueue_.clear();
    if (uploading_) {
        uploading_ = false;
        // The exchange empties inTransfer_ while its old path goes out with the signal, telling
        // the receiver which copy to give up.
        Q_EMIT uploadCancelled(std::exchange(inTransfer_, {}));
    }
    Q_EMIT changed();
}

// Must be called once for each copyRequested, whether the copy succeeded or not, because it
// removes the first entry without asking how it ended.
void MusicDeviceController::uploadEnded() {
    if (uploadQueue_.empty()) return;
    uploadQueue_.pop_front();
    inTransfer_.clear();
    if (uploadQueue_.empty())
        uploading_ = false;
    else
        sendFirstUpload();
    Q_EMIT changed();
}

} // namespace halvoro
