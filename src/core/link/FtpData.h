#pragma once

#include "core/support/ClockTimer.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class FtpChannel;
class FtpTransfers;

// What a transfer's caller hears besides the board's own result codes (0: done; a board's
// refusal or failure code as it sent it).
namespace FtpResult {
inline constexpr std::int64_t ok = 0;
// The board showed no sign of the transfer for 20 s.
inline constexpr std::int64_t timedOut = -2;
// A transfer of this path to this board is running already.
inline constexpr std::int64_t alreadyRunning = -3;
// A chunk kept arriving damaged.
inline constexpr std::int64_t corrupted = -4;
// The path would leave its folder.
inline constexpr std::int64_t unsafePath = -5;
// Every key is taken by a running transfer.
inline constexpr std::int64_t noFreeKey = -6;
// The board announced a file larger than a transfer may hold.
inline constexpr std::int64_t tooLarge = -7;
} // namespace FtpResult

// The caller's side of a transfer. Exactly one of them ends it, once: `onDone` for a write (the
// result code), `onData` or `onFailed` for a read.
struct FtpCallbacks {
    std::function<void(std::int64_t result)> onDone;
    std::function<void(const QByteArray& data)> onData;
    std::function<void(std::int64_t result)> onFailed;
    // Percent, in order, up to 100 at success.
    std::function<void(std::int64_t percent)> onProgressChanged;
};

// One registered transfer: what the board named when it opened it, where a read stands, and
// its two timers (the 1 s silence watchdog, and a read's 1 s re-request). It lives in
// FtpTransfers from its start until it ends.
class FtpData {
public:
    struct Setup {
        // 1 write (to the board), 0 read.
        std::int64_t rw = 0;
        std::int64_t key = 0;
        std::string boardUid;
        std::string path;
        // Write: the bytes to send. Read: filled when the board names the size.
        QByteArray data;
        // Written chunks carry a checksum after the first window, which follows the board.
        bool crc = true;
        // Written chunks may take the legacy encrypted form on the LAN.
        bool encrypted = true;
        // Read: hand the whole buffer over instead of cutting it at the first zero byte.
        bool isRaw = false;
        // A song a player pulls while it plays: never timed out.
        bool isMusic = false;
        FtpCallbacks callbacks;
    };

    static constexpr std::int64_t kTickMs = 1000;
    static constexpr std::int64_t kSilentTicksToCancel = 20;
    static constexpr std::int64_t kDefaultWindow = 16;

    // Starts the watchdog.
    FtpData(FtpTransfers& transfers, Setup setup);
    FtpData(const FtpData&) = delete;
    FtpData& operator=(const FtpData&) = delete;

    const std::int64_t rw;
    const std::int64_t key;
    const std::string boardUid;
    const std::string path;
    const bool crc;
    const bool encrypted;
    const bool isRaw;
    const bool isMusic;
    QByteArray data;
    FtpCallbacks callbacks;

    // The board's handle and window, from its reply.
    std::int64_t tag = 0;
    std::int64_t buff = kDefaultWindow;
    // Read: the file's size, the next expected position, chunks since the last acknowledgement.
    std::int64_t size = 0;
    std::int64_t offset = 0;
    std::int64_t windowCount = 0;
    // Damaged copies in a row of the chunk at `offset`.
    int damagedCopies = 0;
    std::int64_t silentTicks = 0;

    // The transport path that carries the rest of the transfer: the one that brought the
    // board's last answer. Null before the board answered and once that path is gone.
    FtpChannel* channel() const { return channelAlive_.expired() ? nullptr : channel_; }
    void carriedBy(FtpChannel& channel);

    std::int64_t percent() const { return percent_; }
    // Reports a changed value to the progress callback, which counts as a sign of life.
    void setPercent(std::int64_t value);
    // The board showed a sign of the transfer.
    void heard() { silentTicks = 0; }

    // A read's re-request: every second without an in-order chunk, asks for `offset` again.
    void restartAckTimer();
    void stopTimers();
    // Asks the board to give the transfer up (it stays listed).
    void cancel();

private:
    void timerTick();
    void requestAgain();

    FtpTransfers& transfers_;
    FtpChannel* channel_ = nullptr;
    std::weak_ptr<const bool> channelAlive_;
    std::int64_t percent_ = 0;
    ClockTimer watchdog_;
    ClockTimer ackTimer_;
};

} // namespace halvoro
