#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

class Command;
class CommunicationManager;
class KnxDevice;

// The wall panels as their items reach them (through their ItemPort): plain datagrams through the
// UDP transport (to its boards' port), messages on the panels' topics through the broker
// transport, the panels' database files in one folder, and the panels' numbers, counted here for
// the whole application.
class TouchPanelLink final {
public:
    // `everyone`: where a message to every panel (255.255.255.255, a panel not heard from yet)
    // goes, the settings' broadcast address. `databaseFolder`: where the database files go, the
    // system's temporary folder when empty.
    TouchPanelLink(CommunicationManager& boards, QHostAddress everyone,
                   QString databaseFolder = {});

    // `command` as one plain frame to the panel at `address`, on the panels' port.
    void sendToPanel(const Command& command, const std::string& address);
    // `payload` on `topic` through the broker connection that serves `board`, else on every
    // connected one.
    void publish(const std::string& topic, const QByteArray& payload, const KnxDevice& board);
    // "tpDB-<uid>" in the folder, replaced atomically and readable by the user alone. A uid that
    // is not a plain file name (empty, a path, "." or "..") is refused: the file never lands
    // outside the folder.
    std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                  const QByteArray& text);
    // The next panel number: one more at every call, never reset.
    std::int64_t nextPanelNumber() { return nextNumber_++; }

    // The database file of the panel on the board `boardUid`; none for a uid that names no
    // plain file.
    std::optional<QString> databasePath(const std::string& boardUid) const;

private:
    CommunicationManager& boards_;
    QHostAddress everyone_;
    QString folder_;
    std::int64_t nextNumber_ = 1;
};

} // namespace halvoro
