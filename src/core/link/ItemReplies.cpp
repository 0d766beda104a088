#include "core/link/ItemReplies.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"
#include "core/protocol/ReplyBody.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {
namespace {

void logReplyFailure(const char* what, const KnxDevice& board, const std::exception& error) {
    AppLogger::d(QStringLiteral("board %1: %2 failed: %3")
                     .arg(board.id)
                     .arg(QLatin1String(what), QString::fromUtf8(error.what())));
}

Building& buildingOfBoard(const KnxDevice& board) {
    if (!board.building) throw std::logic_error("board has no building");
    return *board.building;
}

// Boards may put raw control characters into state texts. A raw line feed inside a string
// stays a line feed (as its escape); every other control character there is dropped. Outside
// strings they are only whitespace, so they go too.
std::string sanitizeStates(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            if (c == '\n' && inString) clean += "\\n";
            escaped = false;
            continue;
        }
        clean += c;
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }
    return clean;
}

// The body as a JSON object; none when it is not one.
std::optional<Json> readBody(std::string_view text) {
    try {
        return decodeReplyBody(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The text holds a control character that `sanitizeStates` would take out.
bool needsCleaning(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Item states are read leniently, as boards write them.
std::optional<Json> readStates(std::string_view text) {
    return readBody(sanitizeStates(text));
}

// The message's body when it is clean as boards mostly send it: it is read once for the item
// states and for the items that read the whole message. Null when it is no JSON object.
const Json* cleanBody(const BoardMessage& message) {
    try {
        return &message.json();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool isMainBoard(const KnxDevice& board) {
    return board.building && board.building->deviceId == board.id;
}

} // namespace

ItemReplies::ItemReplies(BoardMessageRouter& messages, const BoardSessions& sessions)
    : sessions_(sessions) {
    using T = CommandTypes;
    for (const T type : {T::COMM_BR_UPDATE_ITEM, T::COMM_BR_GET_ALL_ITEM_STATES})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            KnxDevice& board = *message.board();
            if (board.building && !board.building->takesBoardStates()) return;
            const std::string_view text = message.text();
            if (!needsCleaning(text))
                return applyItemStates(board, message.origin(), cleanBody(message));
            const auto states = readStates(text);
            applyItemStates(board, message.origin(), states ? &*states : nullptr);
        });
    messages.handleItems([this](const BoardMessage& message) { toItems(message); });
}

bool ItemReplies::speaksFor(const KnxDevice& board, const MessageOrigin& origin,
                            const Item& item) const {
    if (item.deviceId == board.id) return true;
    if (!isMainBoard(board)) return false;
    if (origin.authenticated) return true;
    const KnxDevice* carrier = findBoard(*board.building, item.deviceId);
    const BoardSession* session = carrier ? sessions_.find(*carrier) : nullptr;
    return !session || !session->speaksEncryptedPacket();
}

void ItemReplies::updateItems(KnxDevice& board, const std::string& text,
                              const MessageOrigin& origin) const {
    const auto states = readStates(text);
    applyItemStates(board, origin, states ? &*states : nullptr);
}

void ItemReplies::applyItemStates(KnxDevice& board, const MessageOrigin& origin,
                                  const Json* body) const {
    try {
        if (!body) throw json::JsonReadError("reply body is not a JSON object");
        const Json* packets = json::find(*body, "packets");
        if (!packets || !packets->is_array()) return;
        const Building& home = buildingOfBoard(board);
        for (const Json& packet : *packets) {
            const std::int64_t itemId = json::requiredInteger(packet, "id");
            // A copy: an update may change the building's items and so its index.
            for (const auto& item : std::vector(home.itemIndex().withId(itemId)))
                if (speaksFor(board, origin, *item)) {
                    item->unconfirmed = false;
                    item->onUpdateItem(packet);
                }
        }
    } catch (const std::exception& error) {
        logReplyFailure("item states", board, error);
    }
}

void ItemReplies::toItems(const BoardMessage& message) const {
    const KnxDevice& board = *message.board();
    if (!board.building) return;
    std::shared_ptr<Item> hearer;
    // The hearer's failure keeps the message from none of the board's items.
    try {
        if (isMainBoard(board))
            if (auto first = board.building->itemIndex().mainBoardHearerOf(message.type());
                first && speaksFor(board, message.origin(), *first)) {
                hearer = std::move(first);
                hearer->onUpdateItem(message.json(), &message.command());
            }
    } catch (const std::exception& error) {
        logReplyFailure("building reply", board, error);
    }
    toReadersBut(message, hearer.get());
}

void ItemReplies::toReadersBut(const BoardMessage& message, const Item* heard) {
    const KnxDevice& board = *message.board();
    if (!board.building) return;
    const Json& body = message.json();
    // Every item of the board gets the whole message; only those that read something it holds
    // can change, so only they are handed it, in the board's order. A failing item ends the step.
    for (const auto& item : board.building->itemIndex().readersOf(board.id, body, message.type()))
        if (item.get() != heard) item->onUpdateItem(body, &message.command());
}

} // namespace halvoro
