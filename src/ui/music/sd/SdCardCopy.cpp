/*
 * Uploads local songs to a player's SD card one at a time from a queue. Queuing a file starts it
 * when nothing is running; the port's callbacks then report percent and result. Every ending goes
 * through finish(), which clears the running entry, announces the outcome and starts the next. A
 * counter ties each callback to its own copy.
 */
#include "ui/music/sd/SdCardCopy.h"

#include "core/model/item/ItemPort.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/file/BoardPath.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace halvoro {
namespace {

// The board's answer to a copy onto a file the card has already.
constexpr std::int64_t kSdCopyExists = 13;

} // namespace

std::optional<std::string> copySongToCard(MusicPlayer& player, const QString& localPath,
                                          const std::string& folder,
                                          std::function<void(std::int64_t percent)> onProgress,
                                          std::function<void(std::int64_t result)> onEnd) {
    ItemPort* port = player.context ? player.context->items : nullptr;
    // Only the last part of the local path is kept: "/music/a.mp3" is copied as "a.mp3". The
    // joined path must also lie within "/1:", or nothing starts.
    const auto target = BoardPath::join(folder, QFileInfo(localPath).fileName().toStdString());
    if (!port || !target || !BoardPath::isWithin(*target, "/1:")) return std::nullopt;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The whole file is read into memory here, so the transfer does not need the open file once
    // this function returns.
    if (!port->copyToCard(player, *target, file.readAll(), std::move(onProgress), std::move(onEnd)))
        return std::nullopt;
    return target;
}

SdCardCopy::SdCardCopy(std::shared_ptr<MusicPlayer> player, QObject* parent)
    : QObject(parent), player_(std::move(player)) {}

void SdCardCopy::enqueue(const QString& localPath, const std::string& folder) {
    queue_.push_back({localPath, folder});
    if (!current_) startNext();
}

QString SdCardCopy::currentName() const {
    return current_ ? QFileInfo(current_->localPath).fileName() : QString();
}

void SdCardCopy::cancel() {
    // Cleared first, because finish() starts whatever is still queued.
    queue_.clear();
    if (!current_) return;
    if (ItemPort* port = player_->context ? player_->context->items : nullptr)
        port->cancelCopy(*player_, currentTarget_);
    finish(Outcome::cancelled);
}

void SdCardCopy::startNext() {
    if (queue_.empty() || current_) return;
    {
        current_ = queue_.front();
        queue_.pop_front();
        percent_ = 0;
        // The first copy gets number 1 and finish() raises the counter to 2, so a late callback
        // carrying 1 no longer matches. The QPointer covers a callback that arrives after this
        // object is destroyed.
        const std::uint64_t number = ++copyNumber_;
        const auto heard = [self = QPointer(this), number] {
            return self && self->copyNumber_ == number && self->current_;
        };
        const auto target = copySongToCard(
            *player_, current_->localPath, current_->folder,
            [self = QPointer(this), heard](std::int64_t percent) {
                if (!heard()) return;
                self->percent_ = percent;
                Q_EMIT self->progressed();
            },
            [self = QPointer(this), heard](std::int64_t result) {
                if (!heard()) return;
                self->finish(result == 0               ? Outcome::copied
                             : result == kSdCopyExists ? Outcome::exists
                                                       : Outcome::failed);
            });
        if (target) {
            currentTarget_ = *target;
            Q_EMIT progressed();
            return;
        }
        finish(Outcome::unreadable);
    }
}

void SdCardCopy::finish(Outcome outcome) {
    // Read before the reset, since the name comes from current_.
    const QString name = currentName();
    current_.reset();
    ++copyNumber_;
    Q_EMIT ended(name, outcome);
    // A slot of ended() may already have queued a file and so started it; startNext() then returns
    // at once because current_ is set.
    startNext();
    Q_EMIT progressed();
}

} // namespace halvoro
