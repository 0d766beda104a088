// A fan's tile and dialog: driven through their widgets, with what reaches the board and what
// shows.
#include "../ItemScreens.h"
#include "../ShownWidget.h"
#include "core/model/items/fan/Fan.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/fan/FanDialog.h"
#include "ui/items/fan/FanPresenter.h"
#include "ui/items/fan/FanView.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Checks that a fan's tile turns with the reported state and that taps on the tile and on the
// dialog's picture send the same switch command. FanWorld prepares KindScreens for the fan kind.
// Reports go in through onUpdateItem and commands come out as packets, and since no report answers
// a command here, the fan's state stays as last reported.
struct FanWorld : test::KindScreens<Fan> {
    FanWorld() : KindScreens(ItemTypes::fan) {}
    std::shared_ptr<Fan> fan() { return item(); }
};

TEST(FanTile, TurnsWhileOnAndATapSwitchesIt) {
    FanWorld world;
    const auto fan = world.fan();
    FanView view(*fan);
    view.resize(100, 100);
    view.show();
    // The order of the cases matters: state 2 keeps what came before it, so it turns after 1 and
    // stands still after 0.
    const struct {
        std::int64_t st;
        bool turning;
    } cases[] = {{1, true}, {2, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        fan->onUpdateItem(Json{{"st", c.st}});
        EXPECT_EQ(view.turning(), c.turning) << c.st;
    }
    const auto presenter = makeFanPresenter(world.context);
    presenter->onClick(fan, &world.over.window);
    // The last case left the fan still, so the tap asks for on.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", fan->id}, {"com", 2}, {"st", 1}}}));
    presenter->onLongClick(fan, &world.over.window);
    auto* dialog = test::waitShown<FanDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", fan->id}, {"com", 7}}}));
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    // The fan has had no report since the first tap, so it still counts as off and the command is
    // on again.
    EXPECT_EQ(world.packets().at(0)["st"], 1) << "the picture switches as the tile does";
}

TEST(FanScreens, Screenshots) {
    FanWorld world;
    // A sensor id of 0 means none is linked, yet the sensor status text is expected all the same.
    world.fan()->onUpdateItem(
        parseJson(R"({"st": 1, "sen": {"id": 0, "st": 0, "timeout": 90000}})"));
    test::ScreenshotGallery::shootDialog(
        "fan-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            DialogRoute::open(window, new FanDialog(world.fan(), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown,
                              textIn(language, "وضعیت سنسور", "Sensor status", "حالة المستشعر"));
        });
    test::ScreenshotGallery::shoot("fan-tile", {120, 120}, [&world](const AppLocalizations&) {
        return new FanView(*world.fan());
    });
}

} // namespace
} // namespace halvoro
