/*
 * Holds the state of one transfer and runs its two timers. The watchdog starts with the object and
 * counts silent seconds until heard resets them; the re-request timer runs once restartAckTimer is
 * called.
 */
#include "core/link/FtpData.h"

#include "core/link/FtpChannel.h"
#include "core/link/FtpTransfers.h"
#include "core/protocol/file/FtpTransferCommand.h"

namespace halvoro {

FtpData::FtpData(FtpTransfers& transfers, Setup setup)
    : rw(setup.rw), key(setup.key), boardUid(std::move(setup.boardUid)),
      path(std::move(setup.path)), crc(setup.crc), encrypted(setup.encrypted), isRaw(setup.isRaw),
      isMusic(setup.isMusic), data(std::move(setup.data)), callbacks(std::move(setup.callbacks)),
      transfers_(transfers), watchdog_(transfers.clock()), ackTimer_(transfers.clock()) {
    watchdog_.start(kTickMs, [this] { timerTick(); });
}

void FtpData::setPercent(std::int64_t value) {
    if (value != percent_ && callbacks.onProgressChanged) {
        callbacks.onProgressChanged(value);
        heard();
    }
    percent_ = value;
}

void FtpData::carriedBy(FtpChannel& carrier) {
    channel_ = &carrier;
    // The raw pointer is used only while this token lives, which is how channel() notices a
    // vanished path.
    channelAlive_ = carrier.lifetime();
}

void FtpData::restartAckTimer() {
    ackTimer_.start(kTickMs, [this] { requestAgain(); });
}

void FtpData::stopTimers() {
    watchdog_.stop();
    ackTimer_.stop();
}

void FtpData::cancel() {
    transfers_.sendTo(boardUid, COMM_FTP_CANCEL(tag, key));
}

void FtpData::timerTick() {
    if (isMusic) return;
    // Ticks 1 to 19 return here; the 20th in a row gives up.
    if (++silentTicks < kSilentTicksToCancel) return;
    cancel();
    // Comes last, so nothing of this object is touched after the transfer is failed.
    transfers_.fail(*this, FtpResult::timedOut);
}

void FtpData::requestAgain() {
    // The chunks count afresh from the position asked for again.
    windowCount = 0;
    KnxDevice* board = transfers_.board(boardUid);
    FtpChannel* carrier = channel();
    if (carrier && board) carrier->sendFtpData(offset, tag, key, *board);
}

} // namespace halvoro
