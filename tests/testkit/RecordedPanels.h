/*
 * Turns each datagram body, publication and database text into JSON before storing it, so tests
 * compare fields rather than bytes. Sends and publications pile up in call order, while databases
 * are keyed by board uid and hold one value each.
 */
#pragma once

#include "core/protocol/Command.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {
class KnxDevice;
}

namespace halvoro::test {

// Wall panels as a record: what the panel items sent, published and wrote through their port,
// nothing leaving.
class RecordedPanels final {
public:
    struct Datagram {
        Json message;
        std::string address;
    };
    struct Publication {
        std::string topic;
        Json payload;
    };

    void sendToPanel(const Command& command, const std::string& address) {
        datagrams.push_back({command.toJson(), address});
    }
    // The board argument is dropped, so only topic and payload tell publications apart.
    void publish(const std::string& topic, const QByteArray& payload, const KnxDevice&) {
        publications.push_back({topic, parseJson(payload.toStdString())});
    }
    // A refused write returns before `databases` is touched, so the previous content stays.
    // Otherwise uid "B5" yields the name "tpDB-B5".
    std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                  const QByteArray& text) {
        if (refuseWrites) return std::nullopt;
        databases[boardUid] = parseJson(text.toStdString());
        return "tpDB-" + boardUid;
    }
    std::int64_t nextPanelNumber() { return nextNumber++; }

    std::vector<Datagram> datagrams;
    std::vector<Publication> publications;
    // Each board's database as last written.
    std::map<std::string, Json> databases;
    bool refuseWrites = false;
    std::int64_t nextNumber = 1;
};

} // namespace halvoro::test
