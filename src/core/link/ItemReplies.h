#pragma once

#include "core/support/Json.h"

#include <optional>
#include <string>

namespace halvoro {

class BoardMessage;
class BoardMessageRouter;
class BoardSessions;
class Item;
class KnxDevice;
struct MessageOrigin;

// Hands what boards send to the items of their buildings: item states to the items they name
// (from the main board to any item of its building, from another board to its own), a main
// board's message to the building's first item that hears its type from there, and every board
// message to the items of its board that read one of its keys or its type. It knows no item
// kind: what an item reads is the item's to say. A reply thus costs the same on a board of
// 10,000 items as on one of one.
class ItemReplies {
public:
    // Registers its routes with `messages`; trusts by `sessions`. Both outlive it.
    ItemReplies(BoardMessageRouter& messages, const BoardSessions& sessions);

    // Whether a message of `board` that came from `origin` may set `item`: a board speaks for its
    // own items, its building's main board also for the items of the building's other boards.
    // An item of a board that holds keys takes only a message that verified under keys (its
    // board's, or its main board's), whatever carried it: anyone can send a plain message in a
    // main board's name, so a main board without keys speaks only for boards without keys.
    bool speaksFor(const KnxDevice& board, const MessageOrigin& origin, const Item& item) const;

    // Applies a COMM_BR_UPDATE_ITEM or COMM_BR_GET_ALL_ITEM_STATES body that `board` sent from
    // `origin` to the items of its building it speaks for. A body that is no JSON object is
    // logged and dropped.
    void updateItems(KnxDevice& board, const std::string& text, const MessageOrigin& origin) const;

private:
    // `body` is null when the reply is no JSON object.
    void applyItemStates(KnxDevice& board, const MessageOrigin& origin, const Json* body) const;
    // A message of a main board first reaches the building's first item that hears its type
    // from there (`Item::mainBoardMessageTypes`, an alarm panel's replies), when the board speaks
    // for it; then the items of its board that read it, never that one twice.
    void toItems(const BoardMessage& message) const;
    // The items of the message's board that read it, but `heard`, which has had it already.
    static void toReadersBut(const BoardMessage& message, const Item* heard);

    const BoardSessions& sessions_;
};

} // namespace halvoro
