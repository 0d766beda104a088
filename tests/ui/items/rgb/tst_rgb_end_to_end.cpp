// An RGB light worked from its tile and its dialog against the simulated board on loopback UDP:
// switched, coloured from the ring, and given a colour sequence that the board then plays.
#include "../swl/ShownDialogs.h"
#include "BoardSimulator.h"
#include "core/model/items/rgb/Rgb.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/rgb/RgbDialog.h"
#include "ui/items/rgb/RgbView.h"
#include "ui/toolkit/pickers/CircleColorPicker.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace halvoro {
namespace {

enum StatusRow { Output, Mode, ChangeTime, Count };

// The shown form of type T (a picker without a meta-object of its own), waiting up to five
// seconds; null when none showed.
template <typename T> T* shownForm() {
    T* found = nullptr;
    const bool shown = test::waitUntil([&found] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* form = dynamic_cast<T*>(widget); form && form->isVisible()) {
                found = form;
                return true;
            }
        return false;
    });
    return shown ? found : nullptr;
}

TEST(RgbEndToEnd, TheRingsColourAndAColourSequenceReachTheBoardWhichPlaysIt) {
    test::SimulatedBoardWorld board;
    const std::int64_t lightId = test::itemIdOf(ItemTypes::rgbLight);
    board.boardItems =
        Json::array({Json{{"id", lightId}, {"kind", "rgbLight"}, {"st", 0}, {"swt", 300}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto light = board.world->item<Rgb>(ItemTypes::rgbLight);
    test::ItemInRegion region(board, light);
    ASSERT_NE(region.tile, nullptr);
    auto* tilePicture = qobject_cast<RgbView*>(region.tile->view());
    ASSERT_NE(tilePicture, nullptr) << "the light draws its own tile";
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(lightId)->value(key, Json());
    };

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && light->st == 1; }));
    EXPECT_TRUE(tilePicture->disc().has_value());

    region.parts.screens.presenter.onLongClick(light, region.tile);
    auto* dialog = test::waitForShown<RgbDialog>();
    ASSERT_NE(dialog, nullptr);
    // A drag over the ring, its moves in one go as the event loop delivers them: only its last
    // colour reaches the board.
    dialog->ring()->setLightness(0.5);
    for (int step = 0; step <= 23; ++step)
        dialog->ring()->setHue(step * 10.0);
    const QColor last = dialog->ring()->color();
    ASSERT_TRUE(test::waitUntil([&] {
        return boardState("r") == last.red() && boardState("g") == last.green() &&
               boardState("b") == last.blue();
    }));
    ASSERT_TRUE(test::waitUntil([&] { return light->color.b == last.blue(); }));

    // Three colours, then the multiple-colour mode.
    QTest::mouseClick(dialog->statusRows()[Count]->button(), Qt::LeftButton);
    auto* count = shownForm<SliderPickerDialog>();
    ASSERT_NE(count, nullptr);
    count->slider()->setValue(3);
    QTest::mouseClick(count->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->slotCards().size() == 3u; }));
    const std::array<Color, 3> sequence = {Color::opaque(255, 0, 0), Color::opaque(0, 255, 0),
                                           Color::opaque(0, 0, 255)};
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        QTest::mouseClick(dialog->slotCards()[slot], Qt::LeftButton);
        auto* picker = shownForm<ColorPickerDialog>();
        ASSERT_NE(picker, nullptr);
        picker->sliders()->slider(RgbSliders::Red)->setValue(sequence[slot].r);
        picker->sliders()->slider(RgbSliders::Green)->setValue(sequence[slot].g);
        picker->sliders()->slider(RgbSliders::Blue)->setValue(sequence[slot].b);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] {
            const Json stored = boardState("colors");
            return stored.is_array() && stored[slot]["g"] == sequence[slot].g &&
                   stored[slot]["r"] == sequence[slot].r;
        })) << slot;
    }
    QTest::mouseClick(dialog->statusRows()[Mode]->button(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("mode") == 2 && light->multiColor; }));
    EXPECT_EQ(boardState("cn"), 3);
    // The mode flips locally at once; the dialog shows it with the board's next report.
    EXPECT_TRUE(
        test::waitUntil([&] { return dialog->statusRows()[Mode]->text() == "multiple colors"; }));

    // The board plays the sequence; its reports colour the light, the tile and the dialog.
    std::set<std::uint32_t> seen;
    ASSERT_TRUE(test::waitUntil([&] {
        seen.insert(light->color.argb());
        return seen.size() >= 4; // the ring's colour and the three of the sequence
    }));
    for (const Color& colour : sequence)
        EXPECT_TRUE(seen.contains(colour.argb())) << int(colour.r) << " " << int(colour.g);
    EXPECT_EQ(tilePicture->disc(), QColor(light->color.r, light->color.g, light->color.b));
}

} // namespace
} // namespace halvoro
