#pragma once

#include "core/model/music/Song.h"
#include "core/protocol/CommandTypes.h"
#include "core/protocol/file/FtpExplorerCommands.h"

#include <QObject>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace halvoro {

class MusicPlayer;

// What the board or the user's input refused, for the SD view to say.
struct SdCardRefusal {
    enum class Why {
        // A name that would not stay one entry of its folder ("..", "/", "\").
        unsafeName,
        // The board answered a folder change or a listing with a failure ("r").
        boardRefused,
        // The command file of a delete or move did not reach the board whole.
        commandFileFailed,
    };
    Why why = Why::unsafeName;
    CommandTypes type = CommandTypes::COMM_FTP_SCAN_PATH;
    std::int64_t result = 0;
};

// The state of the SD-card browser of one player: the folder shown is the player's `sdPath`,
// filled by the listing handler; this holds what the user selected and cut, and sends the card's
// changes. Every folder it names lies on the card: names that would leave it are refused.
class MusicSdController : public QObject {
    Q_OBJECT
public:
    static constexpr char kRoot[] = "/1:";

    // Starts at the card's root and lists it.
    explicit MusicSdController(std::shared_ptr<MusicPlayer> player, QObject* parent = nullptr);

    // Shows another player's last listing, without listing again.
    void updatePlayer(std::shared_ptr<MusicPlayer> player);
    const std::shared_ptr<MusicPlayer>& player() const { return player_; }

    void refreshPage();
    void scanPath(const std::string& path);
    bool backButtonEnable() const;
    // Lists the parent of the folder being listed.
    void returnBackPressed();
    // The entries handed to the player with a played file, in listing order.
    static std::vector<Song> getAllCurrentSong(const MusicPlayer& player);

    // A tap on the entry: opens a folder, toggles a file in selection mode, else plays it with
    // the others of its folder.
    void pressed(const Song& entry);
    // A long press on an mp3 file selects it and starts selection mode.
    void longPressed(const Song& entry);

    bool selectionMode() const { return selectionMode_; }
    bool isSelected(const Song& entry) const { return selected_.contains(entry.path); }
    // The selected entries in listing order.
    std::vector<Song> selectedSongs() const;
    bool canSelectAll() const;
    void selectAll();
    void clearSelection();
    // The clipboard takes the selected entries' names, from the folder shown.
    void cut();
    const COMM_FTP_MOVE_FILES& clipboard() const { return clipboard_; }
    // Moves what was cut into the folder shown, by the command file "/moveFiles".
    void pasteCut();
    // Deletes the selected files by the command file "/deleteFiles".
    void deleteSelected();

    // Creates, renames or deletes a folder of the card; false (and `refused` said why) for a
    // name that would not stay one entry of its folder.
    bool newFolder(const QString& name);
    bool renameFolder(const Song& folder, const QString& newName);
    void deleteFolder(const Song& folder);

    // The folder shown, ending in "/": where pasted files and copied songs go.
    std::string targetFolder() const;

Q_SIGNALS:
    void changed();
    void refused(const SdCardRefusal& refusal);

private:
    void follow();
    void playerChanged();
    // Writes `command`'s JSON to `path` on the player's board.
    void writeCommandFile(const std::string& path, const Command& command);
    bool refuseUnsafe(const std::string& name);

    std::shared_ptr<MusicPlayer> player_;
    QMetaObject::Connection changedConnection_;
    QMetaObject::Connection refusedConnection_;
    bool selectionMode_ = false;
    std::set<std::string> selected_;
    COMM_FTP_MOVE_FILES clipboard_;
    // What the last listing seen showed: a new one ends the selection.
    std::string seenPath_;
    std::vector<std::string> seenEntries_;
};

} // namespace halvoro
