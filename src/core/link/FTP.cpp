/*
 * Builds the description of a file transfer, registers it with FtpTransfers under a drawn key and
 * sends the board the request that opens it. Writes and reads both go through start, which makes
 * the checks and reports a refusal to the caller's callback. A pushed song skips start, since it
 * has no path to check, and is registered directly and announced by a play request.
 */
#include "core/link/FTP.h"

#include "core/link/FtpTransfers.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/music/Song.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/protocol/file/BoardPath.h"
#include "core/protocol/file/COMM_FTP_START.h"
#include "core/support/AppLogger.h"

namespace halvoro {

void FTP::send(bool replace, const std::string& path, const QByteArray& data,
               std::function<void(std::int64_t)> onDone,
               std::function<void(std::int64_t)> onProgressChanged, bool crc, bool encrypted) {
    rw = 1;
    QByteArray bytes = data;
    // The zero byte is part of the announced size: 5 bytes of data are announced and sent as 6.
    bytes.append('\0');
    const std::int64_t size = bytes.size();
    // The key of 0 is a placeholder; start replaces it with the drawn one before the transfer is
    // registered.
    start({.rw = 1,
           .key = 0,
           .boardUid = device_.uid,
           .path = path,
           .data = std::move(bytes),
           .crc = crc,
           .encrypted = encrypted,
           .isRaw = false,
           .isMusic = false,
           .callbacks = {.onDone = std::move(onDone),
                         .onData = {},
                         .onFailed = {},
                         .onProgressChanged = std::move(onProgressChanged)}},
          replace, size);
}

void FTP::receive(const std::string& path, std::function<void(const QByteArray&)> onData,
                  std::function<void(std::int64_t)> onFailed, bool isRaw,
                  std::function<void(std::int64_t)> onProgressChanged) {
    rw = 0;
    // The size is not known yet, so a read starts with an empty buffer and announces 0.
    start({.rw = 0,
           .key = 0,
           .boardUid = device_.uid,
           .path = path,
           .data = {},
           .crc = true,
           .encrypted = true,
           .isRaw = isRaw,
           .isMusic = false,
           .callbacks = {.onDone = {},
                         .onData = std::move(onData),
                         .onFailed = std::move(onFailed),
                         .onProgressChanged = std::move(onProgressChanged)}},
          false, 0);
}

bool FTP::playSong(std::int64_t channel, const Song& song) {
    QByteArray bytes;
    // Reading the file comes first because it can throw; at that point nothing is registered and
    // `key` and `rw` are unchanged.
    try {
        bytes = song.getData();
    } catch (const SongFileError& error) {
        AppLogger::e(QStringLiteral("song not pushed: %1").arg(error.what()));
        return false;
    }
    const std::optional<std::int64_t> drawn = transfers_.drawKey();
    if (!drawn) {
        AppLogger::e(QStringLiteral("song not pushed: every transfer key is taken"));
        return false;
    }
    rw = 1;
    key = *drawn;
    // Taken before the bytes are moved into the transfer, because the play request needs it
    // afterwards.
    const std::int64_t size = bytes.size();
    // No path and no trailing zero: the player pulls the bytes as they are, by key.
    transfers_.add({.rw = 1,
                    .key = key,
                    .boardUid = device_.uid,
                    .path = {},
                    .data = std::move(bytes),
                    .crc = false,
                    .encrypted = false,
                    .isRaw = false,
                    .isMusic = true,
                    .callbacks = {}});
    // The song is registered before the request goes out, so its key is already listed when the
    // player starts to pull.
    COMM_AUDIO_PLAY play(channel);
    play.key = key;
    transfers_.sendTo(device_, play.initWithSongFile(song, size));
    return true;
}

void FTP::start(FtpData::Setup setup, bool replace, std::int64_t announcedSize) {
    // A write hears of a refusal through onDone, a read through onFailed. The reference points
    // into `setup`, so a refusal has to come before `setup` is moved into the list.
    const auto& tell = setup.rw == 1 ? setup.callbacks.onDone : setup.callbacks.onFailed;
    const auto refuse = [&](std::int64_t result) {
        if (tell) tell(result);
    };
    if (!BoardPath::isSafe(setup.path)) return refuse(FtpResult::unsafePath);
    // A second transfer of one path would take the first one's replies.
    if (transfers_.existsBefore(setup.path, device_.uid)) return refuse(FtpResult::alreadyRunning);
    const std::optional<std::int64_t> drawn = transfers_.drawKey();
    if (!drawn) return refuse(FtpResult::noFreeKey);
    key = *drawn;
    setup.key = key;
    // The path and the checksum flag are copied out because the move below empties `setup`, while
    // the start request still needs them.
    const std::string path = setup.path;
    const bool crc = setup.crc;
    transfers_.add(std::move(setup));
    transfers_.sendTo(device_,
                      COMM_FTP_START(key, path, rw, announcedSize, 0, crc, std::nullopt, replace));
}

} // namespace halvoro
