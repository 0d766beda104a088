#include "ItemsFile.h"

#include "BoardSimulator.h"
#include "core/support/JsonCodec.h"

#include <QFile>
#include <QSaveFile>

namespace halvoro::boardsim {

ItemsFile::ItemsFile(QString path, BoardSimulator& board, QObject* parent)
    : QObject(parent), path_(std::move(path)), board_(board) {
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) shown_ = parseJsonOrDiscarded(file.readAll().toStdString());
    watcher_.addPath(path_);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ItemsFile::takeEdits);
    pendingWrite_.setSingleShot(true);
    pendingWrite_.setInterval(kWriteAfterMs);
    connect(&pendingWrite_, &QTimer::timeout, this, &ItemsFile::write);
    connect(&board_, &BoardSimulator::itemsChanged, &pendingWrite_, [this] {
        if (!pendingWrite_.isActive()) pendingWrite_.start();
    });
}

void ItemsFile::takeEdits() {
    // Editors and the board's own writes replace the file: watch the new one.
    if (!watcher_.files().contains(path_)) watcher_.addPath(path_);
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    if (bytes == written_) return;
    Json items = parseJsonOrDiscarded(bytes.toStdString());
    if (!items.is_array()) return; // half written, or no items file any more
    // The file holds the user's edit now, whatever it was before.
    written_.clear();
    shown_ = items;
    if (takeBluetoothRequests(items)) {
        // Written again without the requests, so that the next edit does not repeat them.
        shown_ = Json();
        pendingWrite_.start();
    }
    const int changed = board_.changeItems(items);
    if (changed > 0) Q_EMIT edited(changed);
}

bool ItemsFile::takeBluetoothRequests(Json& items) {
    bool any = false;
    for (Json& item : items) {
        if (!item.is_object() || !item.contains("bluetoothRequest")) continue;
        const Json request = item["bluetoothRequest"];
        item.erase("bluetoothRequest");
        any = true;
        const Json* id = item.contains("id") ? &item["id"] : nullptr;
        if (!request.is_object() || !id || !id->is_number_integer()) continue;
        const auto name = request.find("name");
        const auto port = request.find("port");
        const std::string user =
            name != request.end() && name->is_string() ? name->get<std::string>() : "Guest";
        const auto code = board_.requestBluetoothAccess(
            id->get<std::int64_t>(),
            port != request.end() && port->is_number_integer() ? port->get<std::int64_t>() : 1,
            user);
        if (code) Q_EMIT bluetoothRequested(QString::fromStdString(user), *code);
    }
    return any;
}

void ItemsFile::write() {
    const Json items = board_.items().entries();
    if (items == shown_) return;
    const QByteArray bytes = QByteArray::fromStdString(items.dump(1) + "\n");
    // Replaced whole: an editor or the board reading it meanwhile never sees half a file.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    written_ = bytes;
    shown_ = items;
}

} // namespace halvoro::boardsim
