/*
 * Starts a write to a board and splits FTP's one result callback into two outcomes. A refusal at
 * the start becomes a false return; any later result is logged unless it is ok and then reported
 * by a bare call of onEnd.
 */
#include "core/link/FtpFileUploads.h"

#include "core/link/FTP.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"

#include <memory>
#include <optional>

namespace halvoro {
namespace {

// The results FTP gives, at once, only to a transfer it did not start.
bool refusedAtStart(std::int64_t result) {
    return result == FtpResult::unsafePath || result == FtpResult::alreadyRunning ||
           result == FtpResult::noFreeKey;
}

} // namespace

bool FtpFileUploads::upload(KnxDevice& board, const std::string& path, const QByteArray& data,
                            std::function<void()> onEnd) {
    // Shared with the callback, which may run long after this call has returned. Only a refusal
    // given inside send fills it in time for the test below.
    auto refusal = std::make_shared<std::optional<std::int64_t>>();
    FTP(transfers_, board)
        .send(true, path, data,
              [refusal, path, uid = board.uid, onEnd = std::move(onEnd)](std::int64_t result) {
                  if (refusedAtStart(result)) {
                      *refusal = result;
                      // onEnd stays uncalled here: the caller learns of a refusal from the false
                      // return alone.
                      return;
                  }
                  if (result != FtpResult::ok)
                      AppLogger::d(
                          QStringLiteral("upload of %1 to %2 ended with %3")
                              .arg(QString::fromStdString(path), QString::fromStdString(uid))
                              .arg(result));
                  if (onEnd) onEnd();
              });
    if (!*refusal) return true;
    AppLogger::d(QStringLiteral("upload of %1 to %2 refused: %3")
                     .arg(QString::fromStdString(path), QString::fromStdString(board.uid))
                     .arg(**refusal));
    return false;
}

} // namespace halvoro
