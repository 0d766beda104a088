#include "core/link/BluetoothRequestGate.h"

#include "core/model/board/KnxDevice.h"
#include "core/protocol/ReplyBody.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {
constexpr std::int64_t reopenAfterCloseMs = 5000;
}

void BluetoothRequestGate::request(KnxDevice& board, const std::string& text) {
    if (open_) return;
    const Json body = decodeReplyBody(text);
    if (!openDialog) {
        AppLogger::d(
            QStringLiteral("board %1: Bluetooth pairing request dropped: no dialog").arg(board.id));
        return;
    }
    open_ = true;
    openDialog(board.building, body, board,
               [this] { clock_.singleShot(reopenAfterCloseMs, [this] { open_ = false; }); });
}

} // namespace halvoro
