#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class MusicPlayer;

// Copies songs of this computer onto a player's SD card, one file at a time in the order given,
// each into the card folder it was queued for. The upload queue of the local files view is
// meant to drive the same transfer (`copySongToCard`).
class SdCardCopy : public QObject {
    Q_OBJECT
public:
    // How one copy ended.
    enum class Outcome { copied, exists, failed, unreadable, cancelled };

    explicit SdCardCopy(std::shared_ptr<MusicPlayer> player, QObject* parent = nullptr);

    // Queues the file `localPath` for `folder` (a card folder ending in "/").
    void enqueue(const QString& localPath, const std::string& folder);
    // Gives up the copy running and every one waiting.
    void cancel();

    bool running() const { return current_.has_value(); }
    // The name of the file being copied and the percent the board took of it.
    QString currentName() const;
    std::int64_t percent() const { return percent_; }
    std::size_t waiting() const { return queue_.size(); }

Q_SIGNALS:
    void progressed();
    void ended(const QString& name, SdCardCopy::Outcome outcome);

private:
    struct Entry {
        QString localPath;
        std::string folder;
    };
    void startNext();
    void finish(Outcome outcome);

    std::shared_ptr<MusicPlayer> player_;
    std::deque<Entry> queue_;
    std::optional<Entry> current_;
    std::string currentTarget_;
    std::int64_t percent_ = 0;
    // Each copy's callbacks carry its number: one that ended or was cancelled is not heard.
    std::uint64_t copyNumber_ = 0;
};

// Starts copying the file `localPath` of this computer into `folder` of `player`'s SD card
// under its own name; its card path, or none (with nothing started) when the file cannot be
// read, its name is no safe card name, or the board's link refused.
std::optional<std::string> copySongToCard(MusicPlayer& player, const QString& localPath,
                                          const std::string& folder,
                                          std::function<void(std::int64_t percent)> onProgress,
                                          std::function<void(std::int64_t result)> onEnd);

} // namespace halvoro
