#pragma once

#include "core/model/item/ItemTypes.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvoro {

class Item;

// A building's items found without a walk: by id, by the kind they were made as, and, for each
// board, the items
// that read a whole message of that board by one of its top-level keys or by its type
// (`Item::messageKeys`, `Item::messageTypes`). A reply then costs work for the items it concerns,
// not for every item of the building. Each part is made at its first question (the ids at the
// first lookup by id, a kind's items when that kind is first asked for, a board's readers at its
// first message): a freshly loaded account whose checks ask for two kinds pays for two walks of
// its items, not for every item's readers.
//
// It refers to `items`, which must outlive it unchanged (a building drops its index at every
// change of its list).
class ItemIndex {
public:
    explicit ItemIndex(const std::vector<std::shared_ptr<Item>>& items);

    // Every item with this id, in list order.
    const std::vector<std::shared_ptr<Item>>& withId(std::int64_t id) const;
    // The items of board `boardId` that read `body`, a message of `type`, in list order.
    std::vector<std::shared_ptr<Item>> readersOf(std::int64_t boardId, const Json& body,
                                                 CommandTypes type) const;
    // The first item that hears a message of `type` from its building's main board whichever
    // board carries it (`Item::mainBoardMessageTypes`); null when none does.
    std::shared_ptr<Item> mainBoardHearerOf(CommandTypes type) const;
    // The items made as one of `kinds` (`Item::kind`), in list order.
    std::vector<std::shared_ptr<Item>> ofKinds(std::span<const ItemTypes> kinds) const;
    std::vector<std::shared_ptr<Item>> ofKinds(std::initializer_list<ItemTypes> kinds) const {
        return ofKinds(std::span(kinds.begin(), kinds.size()));
    }

private:
    // Positions in the item list, ascending.
    using Positions = std::vector<std::size_t>;
    struct BoardReaders {
        // The keys are the items' own `messageKeys`, which live as long as their kinds.
        std::unordered_map<std::string_view, Positions> byKey;
        std::map<CommandTypes, Positions> byType;
    };

    const BoardReaders& readersOfBoard(std::int64_t boardId) const;
    const Positions& ofKind(ItemTypes kind) const;
    // The items at `found`'s positions, each once, in list order.
    std::vector<std::shared_ptr<Item>> inListOrder(std::vector<std::size_t> found) const;

    const std::vector<std::shared_ptr<Item>>& items_;
    mutable std::optional<std::unordered_map<std::int64_t, std::vector<std::shared_ptr<Item>>>>
        byId_;
    // By the kind's number: a kind's list is made when it is first asked for.
    mutable std::array<std::optional<Positions>, itemTypesCount> byKind_;
    mutable std::unordered_map<std::int64_t, BoardReaders> boards_;
    mutable std::optional<std::map<CommandTypes, std::shared_ptr<Item>>> mainBoardHearers_;
};

} // namespace halvoro
