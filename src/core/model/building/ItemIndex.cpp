#include "core/model/building/ItemIndex.h"

#include "core/model/item/Item.h"
#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro {

ItemIndex::ItemIndex(const std::vector<std::shared_ptr<Item>>& items) {
    for (std::size_t position = 0; position < items.size(); ++position) {
        const std::shared_ptr<Item>& item = items[position];
        if (!item) continue;
        byId_[item->id].push_back(item);
        const Item& itemObject = *item;
        byClass_[std::type_index(typeid(itemObject))].push_back({position, item});
        BoardReaders& board = boards_[item->deviceId];
        for (const std::string_view key : item->messageKeys())
            board.byKey[std::string(key)].push_back({position, item});
        for (const CommandTypes type : item->messageTypes())
            board.byType[type].push_back({position, item});
        for (const CommandTypes type : item->mainBoardMessageTypes())
            mainBoardHearers_.try_emplace(type, item);
    }
}

const std::vector<std::shared_ptr<Item>>& ItemIndex::withId(std::int64_t id) const {
    static const std::vector<std::shared_ptr<Item>> none;
    const auto found = byId_.find(id);
    return found == byId_.end() ? none : found->second;
}

std::vector<std::shared_ptr<Item>> ItemIndex::readersOf(std::int64_t boardId, const Json& body,
                                                        CommandTypes type) const {
    const auto board = boards_.find(boardId);
    if (board == boards_.end()) return {};
    std::vector<const Reader*> found;
    const auto take = [&found](const std::vector<Reader>& readers) {
        for (const Reader& reader : readers)
            found.push_back(&reader);
    };
    if (const auto typed = board->second.byType.find(type); typed != board->second.byType.end())
        take(typed->second);
    if (body.is_object())
        for (const auto& [key, value] : body.items())
            if (const auto keyed = board->second.byKey.find(key);
                keyed != board->second.byKey.end())
                take(keyed->second);
    // In list order, as "every item of the board, in order" would reach them.
    return inListOrder(std::move(found));
}

std::shared_ptr<Item> ItemIndex::mainBoardHearerOf(CommandTypes type) const {
    const auto found = mainBoardHearers_.find(type);
    return found == mainBoardHearers_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Item>>
ItemIndex::ofClasses(std::initializer_list<std::type_index> classes) const {
    std::vector<const Reader*> found;
    for (const std::type_index& itemClass : classes)
        if (const auto listed = byClass_.find(itemClass); listed != byClass_.end())
            for (const Reader& reader : listed->second)
                found.push_back(&reader);
    return inListOrder(std::move(found));
}

std::vector<std::shared_ptr<Item>> ItemIndex::inListOrder(std::vector<const Reader*> found) {
    std::sort(found.begin(), found.end(),
              [](const Reader* a, const Reader* b) { return a->position < b->position; });
    found.erase(
        std::unique(found.begin(), found.end(),
                    [](const Reader* a, const Reader* b) { return a->position == b->position; }),
        found.end());
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(found.size());
    for (const Reader* reader : found)
        items.push_back(reader->item);
    return items;
}

} // namespace halvoro
