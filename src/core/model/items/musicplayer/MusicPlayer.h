#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/musicplayer/MusicChannel.h"
#include "core/model/items/musicplayer/PlayModeType.h"
#include "core/model/items/musicplayer/PlayerCover.h"
#include "core/model/items/musicplayer/PlayingSong.h"
#include "core/model/items/musicplayer/UsingStorage.h"
#include "core/model/items/musicplayer/Volume.h"
#include "core/model/music/Song.h"

#include <memory>
#include <optional>

namespace halvoro {

class ClockTimer;
class ItemPort;

// One sound area of an audio board: an output ("port", the item's `on`) that plays to the
// speakers of one or more regions. It always talks to its own board.
class MusicPlayer : public Item, public ShowInRegion {
    Q_OBJECT

public:
    // Reads the speaker outputs and the input names from the options.
    explicit MusicPlayer(ItemRecord item);
    ~MusicPlayer() override;

    // Seconds the display stays awake after the last progress report of a pushed song.
    static constexpr std::int64_t kAwakeSeconds = 10;

    UsingStorage usingStorage = UsingStorage::server;
    // Seconds the display is still kept awake while a local file plays.
    std::int64_t awakeCountdown = kAwakeSeconds;
    // Folder shown by the SD-card browser, and the one whose listing is being received.
    std::string sdPath = "/1:";
    std::string sdListingPath;
    // The folders and audio files of the listing, folders first, in the board's order.
    std::vector<Song> sdSongs;
    // Set by the SD-card browser when it asks for a listing; cleared once one is complete.
    bool sdLoading = false;
    std::int64_t songId = 0;
    std::int64_t onlineSongId = 0;
    PlayModeType playMode = PlayModeType::repeat_all;
    bool playing = false;
    std::string songName;
    // Position in thousandths of the song.
    std::int64_t progress = 0;
    // 1 SD card, 2 pushed file, 3 Bluetooth, 5 online library, 6 live stream, 7 recording.
    std::int64_t source = 0;
    bool hasBT = true;
    Volume volume;
    std::vector<MusicChannel> channels;
    // Item ids of players it can play in sync with, and of those that follow it.
    std::vector<std::int64_t> syncSupportItems;
    std::vector<std::int64_t> syncedPlayers;
    // The player this one follows; -1 when it plays by itself.
    std::int64_t syncedItem = -1;
    // Cover of what plays.
    PlayerCover coverImage;
    // The song of this computer last pushed to the player by file transfer; none once the
    // player was given something it fetches itself.
    std::optional<Song> localSong;
    // The files of this computer the player plays one by one; it asks for each next one.
    std::vector<PlayingSong> playQueue;

    // Sets the player to its sound settings as they are now (COMM_AUDIO_SET_OPTIONS on its
    // port): also while its building records a scene, since the scene keeps no sound command.
    void sendSetOptionCommand() const;
    // Asks the board for the listing of `folder` on the SD card; once it is complete it is
    // `sdSongs` and `sdPath` is that folder.
    void listSdFolder(const std::string& folder);

    // Pushes `song`, a file of this computer, to the player to play (ItemPort::pushSong); it is
    // then the player's pushed song. False, and nothing changed, when it did not go.
    bool playSong(const Song& song);

    // The player's name.
    std::string title() const override;
    // Applies a report of its player (a reply without "port", or with 0, is of port 1; one of
    // another port is ignored) and redraws. A report that cannot be read changes nothing; one
    // that fails part way keeps what was applied before the failing part.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    // Whether the display is kept awake for a pushed song now.
    bool keepsDisplayAwake() const;
    std::span<const CommandTypes> messageTypes() const override;
    bool talksToOwnBoard() const override;
    std::optional<AccessTypes> guardingAccess() const override { return AccessTypes::Music; }
    bool playsMusic() const override { return true; }

Q_SIGNALS:
    // The player answered a Bluetooth setting (its reply as it came).
    void bluetoothConfigReplied(const Json& reply);
    // What the player plays was reported (a state or a play reply was applied).
    void playingInfoReported();
    // The player's download of an online song moved on.
    void downloadProgressed(std::int64_t songId, std::int64_t progress);
    // The online song the player plays is another one.
    void onlineSongChanged();
    // The board refused a change or listing of the SD card (`type`, its "r" `result`).
    void sdCardRefused(CommandTypes type, std::int64_t result);

private:
    void readOptions();
    void handleGetInfoCommand(const Json& json);
    void handlePlayCommand(const Json& json);
    void handlePlayModeCommand(const Json& json);
    void handleProgress(const Json& json);
    void handleNextCommand(const Json& json);
    void handleDownloadProgress(const Json& json);
    // `source` and the cover that goes with it; for the online library also its song id.
    void setSource(std::int64_t playSource, const std::string& cover, std::int64_t songOnline);
    // Throws std::out_of_range for a mode number outside 0..3 without shuffle.
    void setPlayMode(std::int64_t shuffle, std::int64_t modeNumber);
    void setSongName(const std::string& name, const std::string& path);
    // The player took the pushed song: its transfer is pulled from now on, and the display
    // stays awake while it reports progress.
    void bindPushedSong(std::int64_t key, std::int64_t buff, std::int64_t tag);
    void startAwakeTimer();
    ItemPort* port() const;

    std::unique_ptr<ClockTimer> awakeTimer_;
};

} // namespace halvoro
