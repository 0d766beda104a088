/*
 * Turns each copy the queue requests into a copy on the player's board and feeds its progress and
 * end back into the queue. copyNumber_ ties callbacks to the current copy: it rises when a copy
 * starts, ends or is given up, so a late callback finds another number and does nothing. A copy
 * that cannot start is reported as ended too, which keeps the queue moving.
 */
#include "core/services/music/local/SdCardUploads.h"

#include "core/model/item/ItemPort.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/SessionContext.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/support/AppLogger.h"

namespace halvoro {
namespace {

ItemPort* sdUploadPortOf(const MusicPlayer* player) {
    return player && player->context ? player->context->items : nullptr;
}

} // namespace

SdCardUploads::SdCardUploads(MusicDeviceController& device) : QObject(&device), device_(device) {
    connect(&device, &MusicDeviceController::copyRequested, this, &SdCardUploads::copy);
    connect(&device, &MusicDeviceController::uploadCancelled, this, &SdCardUploads::giveUp);
}

void SdCardUploads::copy(const std::string& target, const QByteArray& bytes) {
    player_ = device_.player();
    const std::uint64_t number = ++copyNumber_;
    // Tests the object before its number, as a callback may come after this object is gone; copy
    // 5's callbacks fall silent once copyNumber_ is 6.
    const auto heard = [self = QPointer(this), number] {
        return self && self->copyNumber_ == number;
    };
    ItemPort* port = sdUploadPortOf(player_);
    const bool started =
        port && port->copyToCard(
                    *player_, target, bytes,
                    [this, heard](std::int64_t percent) {
                        if (heard()) device_.uploadProgressed(int(percent));
                    },
                    [this, heard, target](std::int64_t result) {
                        if (!heard()) return;
                        // The queue moves on however the copy ended: a song the card has
                        // already, or one it refused, leaves it like a copied one.
                        if (result != 0)
                            AppLogger::e(QStringLiteral("the SD card answered %1 to the copy of %2")
                                             .arg(result)
                                             .arg(QString::fromStdString(target)));
                        // Raised before uploadEnded, which can request the next copy from inside
                        // this call; raised afterwards, it would silence that new copy.
                        ++copyNumber_;
                        device_.uploadEnded();
                    });
    if (started) return;
    AppLogger::e(QStringLiteral("the copy of %1 to the SD card did not start")
                     .arg(QString::fromStdString(target)));
    ++copyNumber_;
    device_.uploadEnded();
}

void SdCardUploads::giveUp(const std::string& target) {
    // Raised before the cancel, so an end reported while cancelling does not advance the queue.
    ++copyNumber_;
    if (ItemPort* port = sdUploadPortOf(player_)) port->cancelCopy(*player_, target);
}

} // namespace halvoro
