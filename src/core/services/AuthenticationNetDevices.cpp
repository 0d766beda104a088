/*
 * Applies a board's report of network devices to the addresses kept in its building. Entries for
 * boards are matched by board id; entries for items give their address to the board the item
 * belongs to. Both passes set addresses through linkAt, which reads the text and asks whether the
 * reporter may change that board. Boards come first, so an item entry can replace an address the
 * first pass set or cleared.
 */
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/session/Auth.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/services/AuthenticationManagement.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

// An entry with this text is skipped and the board keeps its address, whereas a missing entry can
// clear it.
constexpr const char* noAddress = "0.0.0.0";

// The first entry with the id wins and empty entries are passed over. The pointer leads into
// `list` and is valid only as long as the list is.
const NetDevice* entryFor(const COMM_SYS_NET_DEVICES::List& list, std::int64_t id) {
    for (const auto& entry : list)
        if (entry && entry->id == id) return entry.get();
    return nullptr;
}

// `reporter` says `board` is reachable locally at `address`.
void linkAt(KnxDevice& board, const KnxDevice& reporter, const std::string& address,
            const MessageOrigin& origin) {
    // QHostAddress is null for text it cannot parse; testing that first keeps a bad entry from
    // wiping a good address.
    const QHostAddress ip(QString::fromStdString(address));
    if (ip.isNull()) {
        AppLogger::d(QStringLiteral("board %1: unreadable address ignored").arg(board.id));
        return;
    }
    if (!mayChangeLink(board, reporter, origin, LinkAuthority::BoardOrItsMainBoard)) return;
    board.ip = ip;
    board.setNetworkConnected(true);
}

void applyBoards(Building& building, const KnxDevice& reporter,
                 const COMM_SYS_NET_DEVICES::List& list, const MessageOrigin& origin) {
    for (const auto& board : building.devices) {
        if (!board) continue;
        const NetDevice* entry = entryFor(list, board->id);
        if (!entry) {
            // Only a list that verified may take a board's address away: anyone can send one
            // that leaves a board out.
            if (origin.authenticated &&
                mayChangeLink(*board, reporter, origin, LinkAuthority::BoardOrItsMainBoard))
                board->ip = QHostAddress();
        } else if (entry->ip != noAddress) {
            linkAt(*board, reporter, entry->ip, origin);
        }
    }
}

// If item 40 has deviceId 7 and is listed with an address, board 7 is linked there. An item
// missing from the list changes nothing.
void applyItems(Building& building, const KnxDevice& reporter,
                const COMM_SYS_NET_DEVICES::List& list, const MessageOrigin& origin) {
    for (const auto& item : building.items) {
        if (!item) continue;
        const NetDevice* entry = entryFor(list, item->id);
        if (!entry || entry->ip == noAddress) continue;
        if (KnxDevice* board = findBoard(building, item->deviceId))
            linkAt(*board, reporter, entry->ip, origin);
    }
}

} // namespace

void AuthenticationManagement::handleNetDevices(KnxDevice& board, const Json& reply,
                                                const MessageOrigin& origin) {
    try {
        const COMM_SYS_NET_DEVICES devices = COMM_SYS_NET_DEVICES::fromJson(reply);
        if (devices.r != 0) return;
        // Looked up again by uid, so only a board the account knows, and that has a building, can
        // report on others.
        const KnxDevice* reporter = auth_.findDevice(board.uid);
        if (!reporter || !reporter->building) return;
        if (devices.netDevices)
            applyBoards(*reporter->building, *reporter, *devices.netDevices, origin);
        if (devices.netItems) applyItems(*reporter->building, *reporter, *devices.netItems, origin);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("network devices reply dropped: %1").arg(error.what()));
    }
}

} // namespace halvoro
