#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <string>

namespace halvoro {

class MusicDeviceController;
class MusicPlayer;

// Carries the upload queue's copies to the board of the queue's player: each copy the queue asks
// for goes onto the player's SD card, its progress and its end drive the queue, and a copy the
// queue gives up is cancelled on the board. Made a child of the queue, it lives as long.
class SdCardUploads : public QObject {
    Q_OBJECT
public:
    explicit SdCardUploads(MusicDeviceController& device);

private:
    void copy(const std::string& target, const QByteArray& bytes);
    void giveUp(const std::string& target);

    MusicDeviceController& device_;
    // The player whose board takes the copy running: the queue may change player meanwhile.
    QPointer<MusicPlayer> player_;
    // Each copy's callbacks carry its number: those of a copy given up are not heard.
    std::uint64_t copyNumber_ = 0;
};

} // namespace halvoro
