// An air conditioner taken from the brand database, operated from its page on the simulated
// main board's universal remote over loopback UDP: the board plays each code it is sent, and the
// page shows the state the board then reports.
#include "AcPageWorld.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/remote/ac/ACGlyphs.h"
#include "ui/remote/ac/ACLCDView.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The board's item, the user's item record and the remote's itemId all have to carry this id, or
// the page and the board would not find each other.
constexpr std::int64_t kBoardRemote = 3101;

TEST(AcPageEndToEnd, ABrandDatabaseAirConditionerIsOperatedOnTheBoardWhichReportsItsState) {
    test::SimulatedBoardWorld board;
    // The 27 is the room temperature that the page can learn only from the board, which makes it
    // the sign that an answer came.
    board.boardItems = Json::array(
        {Json{{"id", kBoardRemote}, {"kind", "universalIrRemote"}, {"temperature", 27}}});
    ASSERT_NO_FATAL_FAILURE(board.start(test::BoardRoute::UdpWithKeys, {}, true,
                                        Json::array({test::LinkWorld::itemRecord(
                                            kBoardRemote, 100, ItemTypes::universalIrRemote)})));
    Application& app = board.app();
    const ThemeColors colors = ThemeColors::forMode(true);
    const Language language = Language::English;
    std::unique_ptr<QWidget> shown;
    const ItemScreenParts parts{
        .context = {colors, language, app.snackbar(), app.itemRenames()},
        .session = itemSessionOf(app),
        .openPage = [&shown](const QString&, std::function<QWidget*()> make) {
            // Takes ownership of the page just made and deletes the one shown before.
            shown.reset(make());
            shown->resize(1000, 600);
            shown->show();
        }};
    const RemoteScreens screens = remoteScreensOf(parts);
    // The first record besides Power opens the page in cool at 24 °C. Plus then finds cool at 25,
    // and the mode button finds heat, which has a record at 25.
    URRemote split =
        test::brandAc({test::brandRecord("Power", 90), test::brandRecord("f_c_a_24", 240),
                       test::brandRecord("f_c_a_25", 250), test::brandRecord("f_h_a_25", 450)});
    split.itemId = kBoardRemote;
    const auto remote = std::make_shared<URRemote>(split);
    const auto building = board.world->user().buildings.at(0);
    const auto openPage = [&] {
        openAcPage(screens, building, remote, nullptr);
        return dynamic_cast<ACDialog*>(shown.get());
    };
    // Judges by what is drawn, not by the page's state. The glyph index is the distance from cool,
    // so heat gives 3; automatic has no glyph and must not be passed in.
    const auto shows = [](ACDialog* page, const char* temperature, ACMode lit) {
        const ACLCDView* panel = page->panel();
        const std::size_t glyph = std::size_t(lit) - std::size_t(ACMode::cool);
        return panel->setTemperature()->text() == QLatin1String(temperature) &&
               panel->modeGlyphs()[glyph]->property("lit").toBool();
    };

    ACDialog* page = openPage();
    ASSERT_NE(page, nullptr);
    // The round trip runs over real sockets, so the test spins the event loop until the answer
    // shows.
    ASSERT_TRUE(test::waitUntil([&] {
        return page->panel()->roomTemperature()->text() == QStringLiteral("27°c");
    })) << "the board answered the state request, with the room's temperature";
    EXPECT_TRUE(shows(page, "24", ACMode::cool)) << "nothing played yet: the first record's state";

    // The steps build on each other and share one page, so the button pointers taken here stay
    // valid through the loop. Switched off, the panel shows OFF but keeps the cool glyph lit.
    const struct {
        const char* name;
        QAbstractButton* control;
        const char* temperature;
        ACMode mode;
    } steps[] = {
        {"switched off", page->powerButton(), "OFF", ACMode::cool},
        {"switched on", page->powerButton(), "24", ACMode::cool},
        {"one degree warmer", page->plusButton(), "25", ACMode::cool},
        {"the next mode with a record", page->modeButton(), "25", ACMode::heat},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        QTest::mouseClick(step.control, Qt::LeftButton);
        // The change shows with the board's acknowledgement.
        ASSERT_TRUE(test::waitUntil([&] { return shows(page, step.temperature, step.mode); }));
    }

    // Opened again, the page shows what the board reports: heat at 25 °C, on.
    shown.reset();
    // A new page built from the records alone would show cool at 24, so heat at 25 proves that the
    // state came back from the board.
    page = openPage();
    ASSERT_TRUE(test::waitUntil([&] { return shows(page, "25", ACMode::heat); }));
    EXPECT_FALSE(page->off());
    EXPECT_EQ(page->state().fan, ACFan::automatic);
}

} // namespace
} // namespace halvoro
