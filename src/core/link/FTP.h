#pragma once

#include "core/link/FtpData.h"

#include <QByteArray>

#include <cstdint>
#include <string>

namespace halvoro {

class FtpTransfers;
class KnxDevice;
class Song;

// Starts one file transfer with one board; callers make a new one for each. The transfer then
// lives in FtpTransfers and ends with exactly one callback.
class FTP {
public:
    FTP(FtpTransfers& transfers, KnxDevice& device) : transfers_(transfers), device_(device) {}

    // Writes `data` to `path` on the board. The board gets the bytes and one zero byte after
    // them (text files end as C strings there). Control files go with `replace`, `crc` and
    // `encrypted` on; songs and recordings for a player's SD card without the checksum and the
    // legacy cipher.
    void send(bool replace, const std::string& path, const QByteArray& data,
              std::function<void(std::int64_t result)> onDone,
              std::function<void(std::int64_t percent)> onProgressChanged = {}, bool crc = true,
              bool encrypted = true);
    // Reads `path` from the board. Without `isRaw` the bytes end at the first zero byte.
    void receive(const std::string& path, std::function<void(const QByteArray& data)> onData,
                 std::function<void(std::int64_t result)> onFailed, bool isRaw = false,
                 std::function<void(std::int64_t percent)> onProgressChanged = {});
    // Pushes `song`, a file of this computer, to the player on `channel` of this board and has
    // it play it: the song is listed as a transfer the player pulls while it plays (never timed
    // out), and the play request names its key. False, with the reason logged, when the file
    // cannot be read or every key is taken.
    bool playSong(std::int64_t channel, const Song& song);

    // The transfer's key (0 until one started) and direction (1 write, 0 read).
    std::int64_t key = 0;
    std::int64_t rw = 0;

private:
    // Registers the transfer and asks the board to open it; a transfer that cannot start
    // tells its caller at once.
    void start(FtpData::Setup setup, bool replace, std::int64_t announcedSize);

    FtpTransfers& transfers_;
    KnxDevice& device_;
};

} // namespace halvoro
