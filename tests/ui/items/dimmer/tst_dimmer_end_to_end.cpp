// A dimmer worked from its tile and its dialog against the simulated board on loopback UDP.
#include "../../building/BuildingWorld.h"
#include "../../toolkit/PointerDrag.h"
#include "BoardSimulator.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"
#include "ui/items/dimmer/DimmerDialog.h"
#include "ui/items/dimmer/DimmerView.h"
#include "ui/toolkit/controls/CircularSlider.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The visible dimmer dialog, or null. The presenter opens the dialog and the test gets no pointer
// to it, so it is looked for among the application's widgets. Being null until then, it also
// serves as the condition to wait on.
DimmerDialog* shownDimmerDialog() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<DimmerDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(DimmerEndToEnd, TileAndDialogDriveTheBoardsDimmerAndItsReportsRedrawThem) {
    test::SimulatedBoardWorld board;
    const std::int64_t dimmerId = test::itemIdOf(ItemTypes::dimLight);
    board.boardItems = Json::array({Json{{"id", dimmerId}, {"st", 0}, {"br", 40}}});
    // A fatal failure inside `start` only returns from `start`. This wrapper ends the test as
    // well, before it uses a board that did not come up.
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    test::ScreensFixture parts(board.world->app, test::ScreensFixture::noFloorPictures(), true);
    const auto dimmer = board.world->item<Dimmer>(ItemTypes::dimLight);
    const auto building = board.world->user().buildings.at(0);
    RegionDialogFrame frame(building->findRegion(dimmer->regionId), building, parts.screens);
    frame.resize(900, 700);
    frame.show();
    ItemMainView* tile = nullptr;
    for (QWidget* candidate : frame.content()->tiles())
        if (auto* itemView = qobject_cast<RegionItemView*>(candidate);
            itemView && itemView->tile()->item() == dimmer)
            tile = itemView->tile();
    ASSERT_NE(tile, nullptr);
    auto* picture = dynamic_cast<DimmerView*>(tile->view());
    ASSERT_NE(picture, nullptr) << "the dimmer draws its own tile";
    // Reads the simulator's present state at each call. A missing key gives -1, which none of the
    // waits below accepts.
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(dimmerId)->value(key, -1);
    };

    // The board's state first, as the building page asks for it.
    dimmer->fullStateRequest();
    ASSERT_TRUE(test::waitUntil([&] { return dimmer->br == 40; }));
    QTest::mouseClick(tile, Qt::LeftButton);
    // Waits for both ends: the board has taken the command, and its report has come back to the
    // item.
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && dimmer->st == 1; }));
    EXPECT_EQ(dimmer->br, 40) << "the tap keeps the brightness";
    EXPECT_EQ(picture->picture(), ImagesList::DimmerHalf);

    parts.screens.presenter.onLongClick(dimmer, tile);
    ASSERT_TRUE(test::waitUntil([] { return shownDimmerDialog() != nullptr; }));
    DimmerDialog* dialog = shownDimmerDialog();
    CircularSlider* slider = dialog->slider();
    // The slider's points depend on its laid out size, so what opening the dialog left pending
    // runs before they are worked out.
    test::runPending();
    // The drag starts on the present value, 40, and is let go at 80.
    test::drag(slider, slider->pointFor(40), slider->pointFor(80));
    ASSERT_TRUE(test::waitUntil([&] { return boardState("br") == 80 && dimmer->br == 80; }));
    EXPECT_EQ(picture->picture(), ImagesList::DimmerMax);
    EXPECT_EQ(dialog->slider()->value(), 80);

    // Worked at the board: the report redraws the tile and the dialog.
    EXPECT_EQ(board.simulator->changeItems(Json::array({Json{{"id", dimmerId}, {"br", 20}}})), 1);
    // The simulator changed the value by itself, so 20 can reach the item only through a report.
    ASSERT_TRUE(test::waitUntil([&] { return dimmer->br == 20; }));
    EXPECT_EQ(picture->picture(), ImagesList::DimmerMin);
    EXPECT_EQ(dialog->slider()->value(), 20);
}

} // namespace
} // namespace halvoro
