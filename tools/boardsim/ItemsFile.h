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
// where things stand. The board's own writes are not read back as edits.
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

private:
    void write();

    QString path_;
    BoardSimulator& board_;
    QFileSystemWatcher watcher_;
    QTimer pendingWrite_;
    // What the file shows (the items read or written last) and the bytes written last.
    Json shown_;
    QByteArray written_;
};

} // namespace halvoro::boardsim
