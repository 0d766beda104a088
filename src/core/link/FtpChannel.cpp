/*
 * Sends the chunks of a write one at a time, spaced by the clock, and the acknowledgements of a
 * read. writeData turns a board's request into a window and sends its first chunk at once;
 * sendNextChunk then schedules itself until the positions run out. The map holds the current
 * window of each transfer, while a pending timer keeps its own reference to the window it serves.
 */
#include "core/link/FtpChannel.h"

#include "core/link/Communication.h"
#include "core/link/LinkContext.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/file/FtpTransferCommand.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

namespace halvoro {

FtpChannel::FtpChannel(Communication& transport, const LinkContext& link)
    : transport_(transport), link_(link) {}

void FtpChannel::writeData(std::int64_t offset, std::int64_t tag, std::int64_t buff,
                           const QByteArray& data, const KnxDevice& board, bool crc,
                           bool encrypted) {
    // An offset equal to the size means nothing is left to send, so empty data never opens a
    // window.
    if (offset < 0 || offset >= data.size()) return;
    // The window holds its own QByteArray, so its later chunks do not depend on the caller's. The
    // cap of 65536 on `buff` keeps a large value within the range of int.
    auto window = std::make_shared<Window>(
        Window{.positions = FtpFrame::windowPositions(data.size(), std::uint32_t(offset),
                                                      int(std::min<std::int64_t>(buff, 1 << 16))),
               .next = 0,
               .tag = std::uint32_t(tag),
               .data = data,
               .boardUid = board.uid,
               .crc = crc,
               .encrypted = encrypted});
    if (window->positions.empty()) return;
    // The older window may still have a timer pending; the flag makes that timer return without
    // sending.
    std::shared_ptr<Window>& current = inFlight_[{window->boardUid, window->tag}];
    if (current) current->stopped = true;
    current = window;
    sendNextChunk(window);
}

void FtpChannel::ended(const std::shared_ptr<Window>& window) {
    const auto found = inFlight_.find({window->boardUid, window->tag});
    // The slot is cleared only if it still holds this very window, as a newer one for the same
    // board and tag must stay.
    if (found != inFlight_.end() && found->second == window) inFlight_.erase(found);
}

void FtpChannel::sendNextChunk(const std::shared_ptr<Window>& window) {
    if (window->stopped) return;
    // The board may have left the account while the window was on its way.
    KnxDevice* board = link_.auth.findDevice(window->boardUid);
    if (!board) return ended(window);
    try {
        transport_.sendFileFrame(FtpFrame::writeChunk(window->tag, window->positions[window->next],
                                                      window->data, window->crc),
                                 *board, window->encrypted);
    } catch (const std::exception& error) {
        // What went out stays out: the board asks again for what it still needs.
        AppLogger::d(QStringLiteral("writeData failed: %1").arg(error.what()));
        return ended(window);
    }
    // With 3 positions, `next` becomes 1 and 2 and a timer follows each time; at 3 the window
    // ends.
    if (++window->next == window->positions.size()) return ended(window);
    // The timer can fire after this channel is gone, so `alive` is checked before `this` is used.
    link_.clock.singleShot(kFramePauseMs, [this, window, alive = lifetime()] {
        if (alive.lock()) sendNextChunk(window);
    });
}

void FtpChannel::sendFtpData(std::int64_t offset, std::int64_t tag, std::int64_t key,
                             KnxDevice& board) {
    transport_.sendFileFrame(
        FtpFrame::acknowledgement(std::uint32_t(tag), std::uint32_t(key), std::uint32_t(offset)),
        board, false);
}

void FtpChannel::sendReadDone(std::int64_t tag, KnxDevice& board) {
    transport_.send(COMM_FTP_DONE(0, tag), board);
}

} // namespace halvoro
