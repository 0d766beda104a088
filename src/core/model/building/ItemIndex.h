#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace halvoro {

class Item;

// A building's items found without a walk: by id, by exact class, and, for each board, the items
// that read a
// whole message of that board by one of its top-level keys or by its type (`Item::messageKeys`,
// `Item::messageTypes`). A reply then costs work for the items it concerns, not for every item
// of the building.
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
    // The items whose exact class is one of `classes`, in list order.
    std::vector<std::shared_ptr<Item>>
    ofClasses(std::initializer_list<std::type_index> classes) const;

private:
    struct Reader {
        std::size_t position;
        std::shared_ptr<Item> item;
    };
    struct BoardReaders {
        std::map<std::string, std::vector<Reader>, std::less<>> byKey;
        std::map<CommandTypes, std::vector<Reader>> byType;
    };

    // Each listed once, in list order.
    static std::vector<std::shared_ptr<Item>> inListOrder(std::vector<const Reader*> found);

    std::unordered_map<std::int64_t, std::vector<std::shared_ptr<Item>>> byId_;
    std::unordered_map<std::type_index, std::vector<Reader>> byClass_;
    std::unordered_map<std::int64_t, BoardReaders> boards_;
    std::map<CommandTypes, std::shared_ptr<Item>> mainBoardHearers_;
};

} // namespace halvoro
