#pragma once

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/local/LocalMusicScan.h"
#include "core/services/music/local/LocalSong.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace halvoro {

class FileManager;
class LocalFolders;
class StorageManager;

// A song waiting to be copied to a player's SD card; the first of the queue is in transfer.
struct UploadQueueSong {
    // The folder on the card, ending in "/".
    std::string folder;
    LocalSong song;
    // Percent sent so far; -1 while the entry waits.
    int progress = -1;
};

// An artist of the songs of this computer, with the picture of its first song (empty: none).
struct DeviceArtist {
    std::string name;
    QByteArray image;
};

// The songs of this computer for a player: the folders the user keeps (stored under
// "deviceFolders"; the two default folders until the list is first edited), the mp3 files found
// under them, the selection, what was last handed to the player, and the queue of copies to its
// SD card. Every change is told by `changed`.
class MusicDeviceController : public QObject {
    Q_OBJECT

public:
    // Loads the folders and scans them. `defaultFolders` are the user's music folder and the
    // downloads' music folder. `store` and `disk` outlive the controller.
    MusicDeviceController(MusicPlayer* player, StorageManager& store, QStringList defaultFolders,
                          const LocalFolders& disk, QObject* parent = nullptr);

    // The user's music folder, then the folder "Music" of the downloads folder.
    static QStringList defaultFolders(const FileManager& files);

    void updatePlayer(MusicPlayer* player);
    MusicPlayer* player() const { return player_; }

    const QStringList& folders() const { return folders_; }
    const std::vector<LocalSong>& songs() const { return songs_; }
    const std::vector<Song>& currentList() const { return currentList_; }
    const std::deque<UploadQueueSong>& uploadQueue() const { return uploadQueue_; }
    bool selectionMode() const { return selectionMode_; }
    bool uploading() const { return uploading_; }
    std::size_t selectedCount() const;

    // The scan's state: whether it runs, its progress, the folders it could not list.
    bool scanning() const { return scan_.running(); }
    qint64 scanDone() const { return scanDone_; }
    qint64 scanTotal() const { return scanTotal_; }
    const QStringList& unreadableFolders() const { return unreadableFolders_; }

    // Scans the folders again from an empty list; a scan still running is dropped.
    void getAllMusics();
    // Stops the running scan; the songs found so far stay.
    void cancelScan();

    // Appends `folder` (also when the list holds it), stores the list and scans again.
    void addFolder(const QString& folder);
    // The list becomes the two default folders, stored; scans again.
    void resetFolders();
    // `folder` leaves the list, stored; scans again.
    void deleteFolder(const QString& folder);

    // The first song of each distinct artist other than "", in song order.
    std::vector<DeviceArtist> artists() const;

    // A tap: in selection mode toggles the song (the mode ends with the last one); otherwise
    // plays the songs from this one to the end.
    void pressSong(std::size_t index);
    // A long press: the song is selected and selection mode starts.
    void longPressSong(std::size_t index);
    void selectAll();
    // Every song deselected, selection mode ends.
    void endSelection();
    // Plays the selected songs in song order; the selection stays.
    void playSelected();
    // The page is to show the player's SD card, where the selection can be pasted.
    void showSdCard();

    // Queues the selected songs, in song order, for copying to `sdFolder` (ending in "/") and
    // deselects them; starts the queue when it is idle.
    void queueSelectedForUpload(const std::string& sdFolder);
    // The transfer of the first entry reported `percent`.
    void uploadProgressed(int percent);
    // The first entry's transfer is over, however it ended: the next one starts.
    void uploadEnded();
    // The entry at `index` leaves the queue while it waits; one in transfer stays.
    void removeUpload(std::size_t index);
    // Every entry leaves the queue; the one in transfer is given up (`uploadCancelled`).
    void stopUploads();

Q_SIGNALS:
    void changed();
    // `bytes` are to be written to `targetPath` on the player's SD card; the transfer reports
    // back through uploadProgressed and uploadEnded.
    void copyRequested(const std::string& targetPath, const QByteArray& bytes);
    // The copy to `targetPath` asked by copyRequested is given up: its reports no longer count.
    void uploadCancelled(const std::string& targetPath);

private:
    void loadFolders();
    void storeFolders();
    void play(std::vector<Song> list);
    void sendFirstUpload();

    QPointer<MusicPlayer> player_;
    StorageManager& store_;
    const QStringList defaultFolders_;
    LocalMusicScan scan_;
    QStringList folders_;
    std::vector<LocalSong> songs_;
    std::vector<Song> currentList_;
    std::deque<UploadQueueSong> uploadQueue_;
    // The card path of the first entry once asked of the board.
    std::string inTransfer_;
    QStringList unreadableFolders_;
    qint64 scanDone_ = 0;
    qint64 scanTotal_ = 0;
    bool selectionMode_ = false;
    bool uploading_ = false;
};

} // namespace halvoro
