#pragma once

#include "core/support/Json.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace halvoro::boardsim {

class BoardSimulator;

// A board's items file kept in step with the board both ways: an edit of the file works the
// items at the board, and what the board changes itself (a telegram, a motor that stopped, a
// schedule saved) is written back, replacing the file whole, so that a user editing it sees
// where things stand. The board's own writes are not read back as edits. A music player's entry
// given "bluetoothRequest": {"name": <user>, "port": <audio port, 1 if absent>} has that user ask
// for the player's Bluetooth; the key is taken out of the file again.
class ItemsFile : public QObject {
    Q_OBJECT
public:
    // The items at most this often apart are written in one go.
    static constexpr int kWriteAfterMs = 250;

    // `path` holds the items the board started with.
    ItemsFile(QString path, BoardSimulator& board, QObject* parent = nullptr);

    // Reads the file again, as the watcher does when it changed: an edit works the items at the
    // board; the board's own last write is none.
    void takeEdits();

Q_SIGNALS:
    // An edit changed `count` items.
    void edited(int count);
    // A user asked for a player's Bluetooth, and was sent `code`.
    void bluetoothRequested(const QString& name, qint64 code);

private:
    void write();
    // Asks the Bluetooth requests the edit holds and takes them out of `items`; true when any.
    bool takeBluetoothRequests(Json& items);

    QString path_;
    BoardSimulator& board_;
    QFileSystemWatcher watcher_;
    QTimer pendingWrite_;
    // What the file shows (the items read or written last) and the bytes written last.
    Json shown_;
    QByteArray written_;
};

} // namespace halvoro::boardsim
