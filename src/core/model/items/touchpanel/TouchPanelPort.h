#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

class Command;
class KnxDevice;

// What wall touch panel items reach outside the records: the panels' plain datagrams, their
// broker topics, the panel database file and the panels' numbers. The board link implements it;
// items reach it through their session context and, without one, send and write nothing.
// Nothing here fails towards the item but the file: what cannot leave is logged and dropped.
class TouchPanelPort {
public:
    virtual ~TouchPanelPort() = default;

    // `command` as one plain frame to the panel at `address` (an IP address in text), on the
    // panels' port.
    virtual void sendToPanel(const Command& command, const std::string& address) = 0;
    // `payload` on `topic` through the broker connection that serves `board`, else on every
    // connected one.
    virtual void publish(const std::string& topic, const QByteArray& payload,
                         const KnxDevice& board) = 0;
    // Replaces the database file of the panel on the board `boardUid` with `text`, readable by
    // the user alone. Its path, or none when it could not be written (the old file stays).
    virtual std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                          const QByteArray& text) = 0;
    // The next panel number of this application: one more at every call, never reset.
    virtual std::int64_t nextPanelNumber() = 0;
};

} // namespace halvoro
