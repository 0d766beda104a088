/*
 * Answers which items have an id, are of a kind, or read a message, from tables filled at the
 * first question that needs them. Kinds and board readers are kept as positions in the list, so
 * that results from several tables can be merged and `inListOrder` can restore the list's order.
 * The const methods fill mutable tables, so calls from several threads on one index need a lock
 * outside it.
 */
#include "core/model/building/ItemIndex.h"

#include "core/model/item/Item.h"
#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro {

ItemIndex::ItemIndex(const std::vector<std::shared_ptr<Item>>& items) : items_(items) {}

const std::vector<std::shared_ptr<Item>>& ItemIndex::withId(std::int64_t id) const {
    // The result is a reference, so a miss needs an empty list that outlives the call.
    static const std::vector<std::shared_ptr<Item>> none;
    if (!byId_) {
        byId_.emplace();
        byId_->reserve(items_.size());
        // Items sharing an id are added in list order, which makes the front one the first in the
        // building.
        for (const std::shared_ptr<Item>& item : items_)
            if (item) (*byId_)[item->id].push_back(item);
    }
    const auto found = byId_->find(id);
    return found == byId_->end() ? none : found->second;
}

const ItemIndex::BoardReaders& ItemIndex::readersOfBoard(std::int64_t boardId) const {
    // The entry is made before the walk, so a board without readers is remembered too and not
    // searched again. References into an `unordered_map` survive later insertions, so `board`
    // stays good when other boards are added.
    const auto [entry, added] = boards_.try_emplace(boardId);
    BoardReaders& board = entry->second;
    if (!added) return board;
    for (std::size_t position = 0; position < items_.size(); ++position) {
        const Item* item = items_[position].get();
        // An item is filed under the `deviceId` it has during this walk; a later change of it is
        // not seen until the index is made anew.
        if (!item || item->deviceId != boardId) continue;
        for (const std::string_view key : item->messageKeys())
            board.byKey[key].push_back(position);
        for (const CommandTypes type : item->messageTypes())
            board.byType[type].push_back(position);
    }
    return board;
}

std::vector<std::shared_ptr<Item>> ItemIndex::readersOf(std::int64_t boardId, const Json& body,
                                                        CommandTypes type) const {
    const BoardReaders& board = readersOfBoard(boardId);
    std::vector<std::size_t> found;
    const auto take = [&found](const Positions& readers) {
        found.insert(found.end(), readers.begin(), readers.end());
    };
    if (const auto typed = board.byType.find(type); typed != board.byType.end())
        take(typed->second);
    // A body that is not an object has no keys and reaches only the items that read its type.
    if (body.is_object())
        for (const auto& [key, value] : body.items())
            if (const auto keyed = board.byKey.find(key); keyed != board.byKey.end())
                take(keyed->second);
    // In list order, as "every item of the board, in order" would reach them.
    return inListOrder(std::move(found));
}

std::shared_ptr<Item> ItemIndex::mainBoardHearerOf(CommandTypes type) const {
    if (!mainBoardHearers_) {
        mainBoardHearers_.emplace();
        // `try_emplace` leaves an existing entry alone, so the first item in the list that hears a
        // type keeps it.
        for (const std::shared_ptr<Item>& item : items_)
            if (item)
                for (const CommandTypes heard : item->mainBoardMessageTypes())
                    mainBoardHearers_->try_emplace(heard, item);
    }
    const auto found = mainBoardHearers_->find(type);
    return found == mainBoardHearers_->end() ? nullptr : found->second;
}

const ItemIndex::Positions& ItemIndex::ofKind(ItemTypes kind) const {
    // An empty optional means not yet walked, while an empty list means no such items, so a kind
    // without items is walked only once. `at` throws for a kind number outside the array.
    std::optional<Positions>& listed = byKind_.at(std::size_t(kind));
    if (!listed) {
        listed.emplace();
        for (std::size_t position = 0; position < items_.size(); ++position)
            if (const Item* item = items_[position].get(); item && item->kind() == kind)
                listed->push_back(position);
    }
    return *listed;
}

std::vector<std::shared_ptr<Item>> ItemIndex::ofKinds(std::span<const ItemTypes> kinds) const {
    std::vector<std::size_t> found;
    for (const ItemTypes kind : kinds) {
        const Positions& listed = ofKind(kind);
        found.insert(found.end(), listed.begin(), listed.end());
    }
    return inListOrder(std::move(found));
}

std::vector<std::shared_ptr<Item>> ItemIndex::inListOrder(std::vector<std::size_t> found) const {
    // An item may be found by its type and by several keys. With position 3 under the type and 1
    // and 3 under a key, 3, 1, 3 becomes 1, 3; `unique` drops only neighbours, so the sort has to
    // come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(found.size());
    for (const std::size_t position : found)
        items.push_back(items_[position]);
    return items;
}

} // namespace halvoro
