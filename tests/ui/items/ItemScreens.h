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
#include "ui/toolkit/ItemDialog.h"

#include <QApplication>
#include <QTest>

#include <memory>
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
