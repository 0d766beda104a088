#pragma once

#include "core/support/Json.h"

#include <optional>
#include <string>

namespace halvoro {

class BoardMessage;
class BoardMessageRouter;
class Item;
class KnxDevice;

// Hands what boards send to the items of their buildings: item states to the items they name
// (from the main board to any item of its building, from another board to its own), the alarm
// panel's replies of a main board to its building's panel, and every board message to the items
// of its board that read one of its keys or its type. A reply thus costs the same on a board of
// 10,000 items as on one of one.
class ItemReplies {
public:
    // Registers its routes with `messages`, which outlives it.
    explicit ItemReplies(BoardMessageRouter& messages);

    // Applies a COMM_BR_UPDATE_ITEM or COMM_BR_GET_ALL_ITEM_STATES body to the building's items.
    // A body that is no JSON object is logged and dropped.
    static void updateItems(KnxDevice& board, const std::string& text);

private:
    // `body` is null when the reply is no JSON object.
    static void applyItemStates(KnxDevice& board, const Json* body);
    // The alarm panel's replies of a main board go to the building's first panel.
    static void toAlarmPanel(const BoardMessage& message);
    static void toReaders(const BoardMessage& message);
    // The same, but for `heard`, which has had it already.
    static void toReadersBut(const BoardMessage& message, const Item* heard);
};

} // namespace halvoro
