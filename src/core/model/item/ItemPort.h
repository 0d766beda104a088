#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvoro {

class Command;
class Item;
class KnxDevice;
class Song;

// What an item reaches outside the records, its I/O: the board link, which picks the board that
// carries its commands and files (the item's own, or its building's main board, by how each is
// reached now), and the wall panels a wall panel item speaks to. Items are given it with their
// building; without one they send nothing. Nothing here fails towards the item but a file:
// what cannot leave is logged and dropped.
class ItemPort {
public:
    virtual ~ItemPort() = default;

    virtual void send(const Item& item, const Command& command) = 0;
    // Writes `data` to `path` on the item's board, replacing the file there, with checksums.
    // `onEnd` runs once when the transfer ends, however it ends, told whether the board took the
    // whole file. False when the transfer was refused before it started (no board, one of the
    // same path running, no key free): `onEnd` then never runs.
    virtual bool upload(const Item& item, const std::string& path, const QByteArray& data,
                        std::function<void(bool written)> onEnd) = 0;
    // Copies `data`, a song of this computer, to `path` on the SD card of the item, a music
    // player, without replacing a file there and without checksums or cipher (the card's files
    // are plain). `onProgress` gets each new percent the board took; `onEnd` runs once with the
    // board's result (0 written, 13 the file exists, else failed) unless the copy is cancelled.
    // False when the copy was refused before it started: `onEnd` then never runs.
    virtual bool copyToCard(const Item& item, const std::string& path, const QByteArray& data,
                            std::function<void(std::int64_t percent)> onProgress,
                            std::function<void(std::int64_t result)> onEnd) {
        (void)item, (void)path, (void)data, (void)onProgress, (void)onEnd;
        return false;
    }
    // Has the board give up the copy to `path` of the item's board; its `onEnd` never runs.
    virtual void cancelCopy(const Item& item, const std::string& path) { (void)item, (void)path; }
    // Reads `path` from the item's board; `onData` runs once with its bytes up to the first zero
    // byte when the whole file came, and never when it did not (the failure is logged). False
    // when the transfer was refused before it started.
    virtual bool download(const Item& item, const std::string& path,
                          std::function<void(const QByteArray& data)> onData) = 0;
    // The item, a music player, took the song pushed to it under `key`: that song transfer of
    // its board hears from the board again and is pulled as `data`, in windows of `buff` chunks,
    // under the player's handle `tag`. A key of no running song transfer changes nothing.
    virtual void bindPushedSong(const Item& item, std::int64_t key, const QByteArray& data,
                                std::int64_t buff, std::int64_t tag) = 0;
    // Pushes `song`, a file of this computer, to the item, a music player, on its board, to
    // play: see FTP::playSong. False when it did not go.
    virtual bool pushSong(const Item& item, const Song& song) = 0;
    // The item needs the display of this computer awake (`awake`), or no longer does.
    virtual void keepDisplayAwake(const Item& item, bool awake) = 0;

    // --- the wall panels
    // `command` as one plain frame to the panel at `address` (an IP address in text), on the
    // panels' port.
    virtual void sendToPanel(const Command& command, const std::string& address) = 0;
    // `payload` on `topic` through the broker connection that serves `board`, else on every
    // connected one.
    virtual void publish(const std::string& topic, const QByteArray& payload,
                         const KnxDevice& board) = 0;
    // Replaces the database file of the panel on the board `boardUid` with `text`, readable by
    // the user alone. Its path, or none when it could not be written (the old file stays).
    virtual std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                          const QByteArray& text) = 0;
    // The next panel number of this application: one more at every call, never reset.
    virtual std::int64_t nextPanelNumber() = 0;
};

} // namespace halvoro
