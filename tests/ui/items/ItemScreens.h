#pragma once

// What the screen tests of the item kinds share: the account's items in an application of their
// own, a window for dialogs, and the region dialog of a board's item as the window shows it.
#include "../building/BuildingWorld.h"
#include "ItemDialogWorld.h"
#include "ShownWidget.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"
#include "ui/items/common/ItemDialog.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace halvoro::test {

// The items of `records` in their own application, with the context their dialogs take and a
// window of 1280 × 800 for the dialogs to open over; what they send is kept; and an item by id.
struct ItemScreens : ItemDialogWorld {
    using ItemDialogWorld::ItemDialogWorld;

    template <typename T> std::shared_ptr<T> item(std::int64_t id) {
        return std::dynamic_pointer_cast<T>(items.building().findItem(id));
    }
};

// The screens of the account's item of one kind: that item, as a `Kind`, and its `Dialog` opened
// over the window as the kind's presenter opens it. A kind's world names the item as its tests
// do, e.g. `std::shared_ptr<Door> door() { return item(); }`.
template <typename Kind, typename Dialog = void> struct KindScreens : ItemScreens {
    explicit KindScreens(ItemTypes itemKind, const Json& records = itemRecordsOfEveryKind(),
                         const std::function<void(Json& account)>& adjust = {})
        : ItemScreens(records, adjust), kind(itemKind) {}

    using ItemScreens::item;
    std::shared_ptr<Kind> item() { return items.item<Kind>(kind); }
    Dialog* openDialog() requires(!std::is_void_v<Dialog>) {
        return open(new Dialog(item(), context));
    }

    ItemTypes kind;
};

// The region dialog of `item`'s region on the simulated board's client, kinds presenting
// themselves as in the window, and the item's tile in it. It is made once the board has been
// asked for every item's state after the login: that answer, had it come later, would
// overwrite the states the test works.
struct ItemInRegion {
    ItemInRegion(SimulatedBoardWorld& board, const std::shared_ptr<Item>& item)
        : parts(board.world->app, ScreensFixture::noFloorPictures(), true),
          frame(board.world->building().findRegion(item->regionId),
                board.world->user().buildings.at(0), parts.screens) {
        EXPECT_TRUE(test::waitUntil([&board] {
            return board.simulator->received(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES) > 0;
        }));
        frame.resize(900, 700);
        frame.show();
        for (QWidget* candidate : frame.content()->tiles())
            if (auto* itemView = qobject_cast<RegionItemView*>(candidate);
                itemView && itemView->tile()->item() == item)
                tile = itemView->tile();
    }

    ScreensFixture parts;
    RegionDialogFrame frame;
    ItemMainView* tile = nullptr;
};

} // namespace halvoro::test
