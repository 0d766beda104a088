/*
 * Builds an ItemIndex from small hand-made item lists and checks its lookups by message, by id and
 * by kind. The helper items declare what they read through messageKeys() and messageTypes(), and a
 * message finds its readers among the items of the board that sent it. Expected results are lists
 * of ids, so a wrong order or a repeated item fails a test as surely as a missing one. The last
 * test goes through Building instead and checks that the index it hands out keeps up with its item
 * list.
 */
#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"
#include "core/protocol/CommandTypes.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A kind that reads whole clock replies, whatever keys they hold, and the "h" key of any reply.
class ClockReader : public Item {
public:
    using Item::Item;
    std::span<const std::string_view> messageKeys() const override {
        static constexpr std::string_view keys[] = {"h"};
        return keys;
    }
    std::span<const CommandTypes> messageTypes() const override {
        static constexpr CommandTypes types[] = {CommandTypes::COMM_SYS_GET_TIME};
        return types;
    }
};

// An item that counts how often it is asked what it reads.
class CountedReader : public Item {
public:
    using Item::Item;
    // The method is const, so the counter it raises has to be mutable. What is counted is calls of
    // messageKeys(); messageTypes() is not overridden here.
    std::span<const std::string_view> messageKeys() const override {
        ++asked;
        static constexpr std::string_view keys[] = {"h"};
        return keys;
    }
    mutable int asked = 0;
};

// Returns the base pointer whatever `T` is, so one list can mix generic items with the reader
// classes above.
template <typename T = Item> std::shared_ptr<Item> itemOn(std::int64_t id, std::int64_t boardId) {
    auto item = std::make_shared<T>();
    item->id = id;
    item->deviceId = boardId;
    return item;
}

// Dereferences each entry, so it is meant for lookup results, not for the raw lists below that
// hold a null.
std::vector<std::int64_t> itemIndexIdsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

using Ids = std::vector<std::int64_t>;

TEST(ItemIndex, FindsTheReadersOfAMessageInListOrderEachOnce) {
    // The list holds a null entry and the id 2 twice, on boards 100 and 101, so the index has to
    // skip the one and keep both of the other.
    const std::vector<std::shared_ptr<Item>> items = {
        itemOn<ClockReader>(1, 100), itemOn(2, 100), nullptr, itemOn<ClockReader>(3, 101),
        itemOn<ClockReader>(4, 100), itemOn(2, 101)};
    const ItemIndex index(items);
    using T = CommandTypes;
    // The first case finds items 1 and 4 by the message type alone, as the body has no "h". In the
    // fourth, type and "h" both match them, yet each comes once, and "com" brings in the generic
    // item 2. On board 101 the answer is 3 before 2, which is list order and not id order. An
    // unknown board or a body that is not an object gives no readers.
    const struct {
        std::int64_t board;
        const char* body;
        T type;
        Ids readers;
    } cases[] = {
        {100, R"({"r":0})", T::COMM_SYS_GET_TIME, {1, 4}},
        {100, R"({"r":0})", T::COMM_SYS_PING, {}},
        {100, R"({"h":3})", T::COMM_SYS_PING, {1, 4}},
        {100, R"({"h":3,"com":19})", T::COMM_SYS_GET_TIME, {1, 2, 4}},
        {101, R"({"com":19})", T::COMM_SYS_GET_TIME, {3, 2}},
        {999, R"({"com":19})", T::COMM_SYS_GET_TIME, {}},
        {100, "[1]", T::COMM_SYS_PING, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemIndexIdsOf(index.readersOf(c.board, Json::parse(c.body), c.type)), c.readers)
            << c.board << " " << c.body;
    EXPECT_EQ(index.withId(2).size(), 2u);
    // Items that share an id also come in list order, so the one on board 101 is second.
    EXPECT_EQ(index.withId(2)[1]->deviceId, 101);
    EXPECT_TRUE(index.withId(7).empty());
}

// An item of class `T` made as `kind`, as the factory makes each kind's items.
template <typename T = Item> std::shared_ptr<Item> madeAs(ItemTypes kind, std::int64_t id) {
    // Only the id is set in the record; the kind travels beside it as an argument, which lets one
    // class stand for several kinds.
    ItemRecord record;
    record.id = id;
    return Item::made<T>(kind, std::move(record));
}

TEST(ItemIndex, FindsItemsByTheKindTheyWereMadeAsInListOrder) {
    using K = ItemTypes;
    const std::vector<std::shared_ptr<Item>> items = {
        madeAs<ClockReader>(K::swLight, 1), madeAs(K::nan0, 2), nullptr,
        madeAs<ClockReader>(K::dimLight, 3), madeAs<CountedReader>(K::swLight, 4)};
    const ItemIndex index(items);
    const struct {
        std::vector<ItemTypes> kinds;
        Ids found;
    } cases[] = {
        {{K::swLight}, {1, 4}},                 // whatever class a kind is made as
        {{K::dimLight}, {3}},                   // a class made as another kind is not of this one
        {{K::dimLight, K::swLight}, {1, 3, 4}}, // in list order, whatever order the kinds come in
        {{K::swLight, K::swLight}, {1, 4}},     // each once
        {{K::nan0}, {2}},                       // a generic item
        {{K::rgbLight}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemIndexIdsOf(index.ofKinds(c.kinds)), c.found) << c.kinds.size();
}

TEST(ItemIndex, AsksOnlyTheItemsOfABoardThatSentAMessageWhatTheyRead) {
    const std::vector<std::shared_ptr<Item>> items = {itemOn<CountedReader>(1, 100),
                                                      itemOn<CountedReader>(2, 101),
                                                      itemOn<CountedReader>(3, 100)};
    const auto asked = [&items] {
        Ids counts;
        // The static cast holds because the list above is made of CountedReader items alone;
        // another class in it would make this undefined.
        for (const auto& item : items)
            counts.push_back(static_cast<const CountedReader&>(*item).asked);
        return counts;
    };
    const ItemIndex index(items);
    EXPECT_EQ(index.withId(2).size(), 1u);
    // These items were constructed without a kind and are found as nan0.
    EXPECT_EQ(index.ofKinds({ItemTypes::nan0}).size(), 3u);
    EXPECT_EQ(asked(), (Ids{0, 0, 0})) << "lookups by id and kind ask no item what it reads";
    EXPECT_EQ(itemIndexIdsOf(
                  index.readersOf(100, Json::parse(R"({"h":1})"), CommandTypes::COMM_SYS_PING)),
              (Ids{1, 3}));
    // A second message from the same board, with another value under "h", must be answered from
    // what the first one learned. The counts below stay at one for items 1 and 3, and at zero for
    // item 2, whose board sent nothing.
    EXPECT_EQ(itemIndexIdsOf(
                  index.readersOf(100, Json::parse(R"({"h":2})"), CommandTypes::COMM_SYS_PING)),
              (Ids{1, 3}));
    EXPECT_EQ(asked(), (Ids{1, 0, 1})) << "each item of the board once, no other board's";
}

TEST(ItemIndex, BuildingIndexFollowsEveryChangeOfItsItemList) {
    Building building;
    building.setItems({itemOn(1, 100), itemOn(2, 100)});
    EXPECT_EQ(building.itemIndex().withId(2).size(), 1u);
    building.addItem(itemOn(3, 100));
    EXPECT_EQ(building.itemIndex().withId(3).size(), 1u) << "an added item";
    building.removeItems([](const Item& item) { return item.id == 2; });
    EXPECT_TRUE(building.itemIndex().withId(2).empty()) << "a removed item";
    // A copy of the list, now items 1 and 3. Putting 4 in place of 1 keeps the count at two, so an
    // index that noticed changes by size alone would still find item 1.
    auto replaced = building.items();
    replaced[0] = itemOn(4, 100);
    building.setItems(replaced);
    EXPECT_EQ(building.itemIndex().withId(4).size(), 1u) << "a replaced item of the same count";
    EXPECT_TRUE(building.itemIndex().withId(1).empty());
}

} // namespace
