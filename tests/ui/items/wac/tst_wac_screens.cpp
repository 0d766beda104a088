// An evaporative cooler's tile and dialog: driven through their widgets, with what reaches the
// board and what shows.
#include "../ItemScreens.h"
#include "../ShownWidget.h"
#include "core/model/items/wac/Wac.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/TurningPicture.h"
#include "ui/items/wac/WacDialog.h"
#include "ui/items/wac/WacPresenter.h"
#include "ui/items/wac/WacView.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace halvoro {
namespace {

struct WacWorld : test::KindScreens<Wac> {
    WacWorld() : KindScreens(ItemTypes::wac) {}
    std::shared_ptr<Wac> cooler() { return item(); }
};

TEST(WacTile, TheBodyShowsThePumpAndTheFanTurnsAtTheSpeedWhileOn) {
    WacWorld world;
    const auto cooler = world.cooler();
    WacView view(*cooler);
    view.resize(120, 120);
    view.show();
    // A report holds only what changes, so the cases build on one another and their order counts:
    // {"speed": 2} keeps the pump and the st of the report before it. Speed 1 gives a turn of 1000
    // ms and speed 2 one of 2000 ms, also while the fan stands still.
    const struct {
        const char* report;
        ImagesList body;
        bool turning;
        int turnMs;
    } cases[] = {
        {R"({"st": 1, "pump": 1, "speed": 1})", ImagesList::CoolerBackgroundOn, true, 1000},
        {R"({"speed": 2})", ImagesList::CoolerBackgroundOn, true, 2000},
        {R"({"pump": 3, "st": 2})", ImagesList::CoolerBackgroundOn, false, 2000},
        {R"({"pump": 0, "st": 0, "speed": 1})", ImagesList::CoolerBackgroundOff, false, 1000},
    };
    for (const auto& c : cases) {
        cooler->onUpdateItem(parseJson(c.report));
        // In the third case a pump of 3 still shows as on, while an st of 2 does not turn the fan
        // as 1 does.
        EXPECT_EQ(view.body()->picture(), c.body) << c.report;
        EXPECT_EQ(view.fan()->turning(), c.turning) << c.report;
        EXPECT_EQ(view.fan()->turnMs(), c.turnMs) << c.report;
    }
}

TEST(WacDialog, TheRowsSendTheTimedStartThePumpAndTheSpeed) {
    WacWorld world;
    const auto cooler = world.cooler();
    const auto presenter = makeWacPresenter(world.context);
    presenter->onClick(cooler, &world.over.window);
    auto* dialog = test::waitShown<WacDialog>();
    ASSERT_NE(dialog, nullptr);
    // packets() hands over what was sent since its last call, so this also takes the opening
    // request away before the taps are counted.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", cooler->id}, {"com", 7}}}));
    // Gives the speed a known start: the first tap sends the 2 along, the second turns it into 1.
    cooler->onUpdateItem(Json{{"speed", 2}});
    EXPECT_EQ(dialog->rows()[WacDialog::Speed]->text(), "Slow speed");
    // A tap on Pump or Speed sends the whole state with one value changed, so the order counts:
    // the Speed case carries the pump 1 of the tap before it, with no answer from the board
    // between them. TimedStart stands twice because it is no switch: a second tap sends the same
    // again.
    const struct {
        WacDialog::Row row;
        const char* telegram;
    } cases[] = {
        {WacDialog::Pump, R"({"com": 2, "st": 0, "speed": 2, "pump": 1})"},
        {WacDialog::Speed, R"({"com": 2, "st": 0, "speed": 1, "pump": 1})"},
        {WacDialog::TimedStart, R"({"com": 11, "status": 4, "nextStatus": 6, "timer": 60000})"},
        {WacDialog::TimedStart, R"({"com": 11, "status": 4, "nextStatus": 6, "timer": 60000})"},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(dialog->rows()[c.row]->button(), Qt::LeftButton);
        // The id is known only at run time, so the constant telegram is merged into it; comparing
        // whole objects also catches a key too many.
        Json expected{{"id", cooler->id}};
        const Json given = parseJson(c.telegram);
        for (const auto& [key, value] : given.items())
            expected[key] = value;
        const auto sent = world.packets();
        ASSERT_EQ(sent.size(), 1u) << c.telegram;
        EXPECT_EQ(sent[0], expected);
    }
    // The picture switches the cooler itself: st goes from the 0 of the telegrams above to 1.
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    EXPECT_EQ(world.packets().at(0)["st"], 1);
}

// The values a tap keeps are shown at once, by the dialog's rows and by a tile of the cooler
// shown beside it: the board's echo of the same values changes nothing, so nothing would redraw
// after it.
TEST(WacDialog, EachTapShowsAtOnceInTheDialogAndOnTheTile) {
    WacWorld world;
    const auto cooler = world.cooler();
    // Everything starts at 0, and a speed of 0 shows as slow: "Slow speed" and 2000 ms hold until
    // the speed tap makes it 1.
    cooler->onUpdateItem(parseJson(R"({"st": 0, "pump": 0, "speed": 0})"));
    WacView tile(*cooler);
    tile.resize(120, 120);
    tile.show();
    auto* dialog = world.open(new WacDialog(cooler, world.context));
    // Rows are looked up at each use, so no check relies on a row widget outliving a redraw.
    const auto pumpRow = [&] { return dialog->rows()[WacDialog::Pump]; };
    const auto speedRow = [&] { return dialog->rows()[WacDialog::Speed]; };
    // The taps add up, so each case states all that shows after it. The last one switches the pump
    // off while the cooler stays on: the body follows the pump, and the fan keeps turning.
    const struct {
        const char* tap;
        std::function<QWidget*()> target;
        const char* pump;
        const char* speed;
        ImagesList body;
        bool turning;
        int turnMs;
    } cases[] = {
        {"pump", [&] { return pumpRow()->button(); }, "Pump On", "Slow speed",
         ImagesList::CoolerBackgroundOn, false, 2000},
        {"picture", [&] { return dialog->picture(); }, "Pump On", "Slow speed",
         ImagesList::CoolerBackgroundOn, true, 2000},
        {"speed", [&] { return speedRow()->button(); }, "Pump On", "High speed",
         ImagesList::CoolerBackgroundOn, true, 1000},
        {"pump again", [&] { return pumpRow()->button(); }, "Pump Off", "High speed",
         ImagesList::CoolerBackgroundOff, true, 1000},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(c.target(), Qt::LeftButton);
        const auto sent = world.packets();
        ASSERT_EQ(sent.size(), 1u) << c.tap;
        // Run twice for each tap: before the echo it proves that the tap alone redrew dialog and
        // tile, after it that the echo undid nothing.
        const auto shows = [&](const char* when) {
            EXPECT_EQ(pumpRow()->text().toStdString(), c.pump) << c.tap << when;
            EXPECT_EQ(speedRow()->text().toStdString(), c.speed) << c.tap << when;
            EXPECT_EQ(dialog->picture()->body()->picture(), c.body) << c.tap << when;
            EXPECT_EQ(tile.body()->picture(), c.body) << c.tap << when;
            EXPECT_EQ(tile.fan()->turning(), c.turning) << c.tap << when;
            EXPECT_EQ(tile.fan()->turnMs(), c.turnMs) << c.tap << when;
        };
        shows(", before the board answers");
        // The board's answer is the sent packet without its command number, which leaves the id
        // and the values.
        Json echo = sent[0];
        echo.erase("com");
        cooler->onUpdateItem(echo);
        shows(", after the board's echo");
    }
}

TEST(WacScreens, Screenshots) {
    WacWorld world;
    // The speed is not reported again below, so the dialog's pictures read "High speed".
    world.cooler()->onUpdateItem(parseJson(R"({"st": 1, "pump": 1, "speed": 1})"));
    // The pump as a tap has just switched it on, before the board answers.
    test::ScreenshotGallery::shootDialog(
        "wac-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            // The pictures share one cooler and the tap flips its pump, so the pump goes back to 0
            // first; otherwise a later picture would show it switched off.
            world.cooler()->onUpdateItem(parseJson(R"({"pump": 0})"));
            auto* dialog = new WacDialog(world.cooler(), world.context);
            DialogRoute::open(window, dialog);
            QTest::mouseClick(dialog->rows()[WacDialog::Pump]->button(), Qt::LeftButton);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, textIn(language, "پمپ روشن", "Pump On", "Pump On"));
            test::expectShows(shown, textIn(language, "سرعت زیاد", "High speed", "High speed"));
            test::expectShows(shown, textIn(language, "روشن شدن خودکار", "Auto on", "Auto on"));
        });
    // Each report gives both values, so neither tile depends on the picture taken before it.
    const struct {
        const char* name;
        const char* report;
    } tiles[] = {{"off", R"({"st": 0, "pump": 0})"}, {"on-wet", R"({"st": 1, "pump": 1})"}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("wac-tile-%1").arg(tile.name), {160, 160},
                                       [&world, tile](const AppLocalizations&) {
                                           world.cooler()->onUpdateItem(parseJson(tile.report));
                                           return new WacView(*world.cooler());
                                       });
}

} // namespace
} // namespace halvoro
