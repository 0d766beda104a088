#pragma once

#include "core/model/items/touchpanel/TouchPanelPort.h"

#include <QHostAddress>
#include <QString>

namespace halvoro {

class CommunicationManager;

// The wall panels as their items reach them: plain datagrams through the UDP transport (to its
// boards' port), messages on the panels' topics through the broker transport, the panels'
// database files in one folder, and the panels' numbers, counted here for the whole application.
class TouchPanelLink final : public TouchPanelPort {
public:
    // `everyone`: where a message to every panel (255.255.255.255, a panel not heard from yet)
    // goes, the settings' broadcast address. `databaseFolder`: where the database files go, the
    // system's temporary folder when empty.
    TouchPanelLink(CommunicationManager& boards, QHostAddress everyone,
                   QString databaseFolder = {});

    void sendToPanel(const Command& command, const std::string& address) override;
    void publish(const std::string& topic, const QByteArray& payload,
                 const KnxDevice& board) override;
    // "tpDB-<uid>" in the folder, replaced atomically and readable by the user alone. A uid that
    // is not a plain file name (empty, a path, "." or "..") is refused: the file never lands
    // outside the folder.
    std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                  const QByteArray& text) override;
    std::int64_t nextPanelNumber() override { return nextNumber_++; }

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
