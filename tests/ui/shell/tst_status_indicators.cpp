// The link indicators: a board's glyph by its mode and signal, the broker's cloud, the refresh
// button's turn.
#include "core/link/BoardSession.h"
#include "core/link/MQTTServer.h"
#include "core/model/board/KnxDevice.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/TestApp.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A session whose link flags give `mode`; a wire link is only ever shown by override (a main
// board's device list says so), never worked out from the board's own paths.
void reach(BoardSession& session, ConnectionMode mode) {
    switch (mode) {
    case ConnectionMode::Local:
        return session.setLocalUp(true);
    case ConnectionMode::Internet:
        return session.setBrokerUp(true);
    case ConnectionMode::Blocked:
        return session.setBlocked(true);
    case ConnectionMode::Wire:
    case ConnectionMode::NotConnected:
        return;
    }
}

} // namespace

TEST(ConnectionStatus, TheGlyphFollowsTheModeAndTheCellularSignal) {
    const struct {
        const char* why;
        ConnectionMode mode;
        std::optional<ConnectionMode> override_;
        std::int64_t connType, signal;
        StatusGlyph glyph;
        int bars;
    } cases[] = {
        {"local", ConnectionMode::Local, {}, 0, 0, StatusGlyph::wifi, 0},
        {"cellular, full signal", ConnectionMode::Internet, {}, 3, 31, StatusGlyph::signalBars, 4},
        {"cellular, no signal", ConnectionMode::Internet, {}, 3, 0, StatusGlyph::signalBars, 0},
        {"cellular, half signal", ConnectionMode::Internet, {}, 3, 16, StatusGlyph::signalBars, 2},
        {"internet over another link", ConnectionMode::Internet, {}, 1, 31, StatusGlyph::globe, 0},
        {"wired", ConnectionMode::NotConnected, ConnectionMode::Wire, 0, 0, StatusGlyph::wiredTree,
         0},
        {"refused", ConnectionMode::Blocked, {}, 0, 0, StatusGlyph::block, 0},
        {"local, shown as not connected", ConnectionMode::Local, ConnectionMode::NotConnected, 0, 0,
         StatusGlyph::warning, 0},
    };
    for (const auto& c : cases) {
        KnxDevice board(5, "B5");
        BoardSession session(board);
        reach(session, c.mode);
        session.reportToFill().connType = c.connType;
        session.reportToFill().signal = c.signal;
        ASSERT_EQ(session.connectionMode(), c.mode) << c.why;
        const auto [glyph, bars] = ConnectionStatus::getImage(session, c.override_);
        EXPECT_EQ(glyph, c.glyph) << c.why;
        EXPECT_EQ(bars, c.bars) << c.why;
    }
}

TEST(ServerConnectionStatus, ACloudWithATickOnlyWhileABrokerClientIsConnected) {
    EXPECT_FALSE(ServerConnectionStatus::anyConnected(nullptr));
    test::MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    test::TestApp::Options options;
    options.settings.trustStorePath = broker.caFile();
    test::ItemWorld world(Json::array(), {}, options);
    Application& app = world.app.app;
    MQTTServer& mqtt = *app.communicationManager().mqttServer();
    ServerConnectionStatus status(&mqtt, Qt::white);
    EXPECT_EQ(status.view().glyph(), StatusGlyph::cloudOff) << "no client yet";

    test::useLoopbackBroker(app.serverSettings(), broker.port());
    bool initialised = false;
    mqtt.initialize([&initialised] { initialised = true; });
    ASSERT_TRUE(test::waitUntil([&initialised] { return initialised; }));
    // Looked at again within one redraw period.
    EXPECT_TRUE(
        test::runEventsUntil([&status] { return status.view().glyph() == StatusGlyph::cloudDone; },
                             test::scaledMs(2 * ServerConnectionStatus::kRedrawMs)));
    // Both states side by side as a user sees them: connected first, then without a broker.
    test::ScreenshotGallery::shootThemes(
        "broker-indicator", {120, 62},
        [&mqtt](const AppLocalizations&, const ThemeColors& colors) {
            auto* row = new QWidget;
            row->setAutoFillBackground(true);
            auto* layout = new QHBoxLayout(row);
            layout->addWidget(new ServerConnectionStatus(&mqtt, colors.textColor));
            layout->addWidget(new ServerConnectionStatus(nullptr, colors.textColor));
            return row;
        },
        [](QWidget* shown, const AppLocalizations&) {
            const auto states = shown->findChildren<ServerConnectionStatus*>();
            ASSERT_EQ(states.size(), 2);
            EXPECT_EQ(states[0]->view().glyph(), StatusGlyph::cloudDone);
            EXPECT_EQ(states[1]->view().glyph(), StatusGlyph::cloudOff);
        });

    broker.stop();
    EXPECT_TRUE(
        test::waitUntil([&status] { return status.view().glyph() == StatusGlyph::cloudOff; }));
}

// The two clouds read apart at a glance: connected is a filled cloud with a tick cut out of it,
// not connected an outline struck through.
TEST(ServerConnectionStatus, TheTwoCloudsDifferWhereTheEyeLooks) {
    GlyphView done(StatusGlyph::cloudDone, Qt::white, Qt::white, 30);
    GlyphView off(StatusGlyph::cloudOff, Qt::white, Qt::white, 30);
    // Drawn over nothing, so that only the glyph's own ink is opaque.
    const auto ink = [](GlyphView& glyph, qreal x, qreal y) {
        QImage picture(glyph.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        glyph.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(picture.pixel(int(x * 30), int(y * 30))) > 128;
    };
    // Inside the cloud's body, clear of the tick and of the stroke.
    EXPECT_TRUE(ink(done, 0.25, 0.72));
    EXPECT_FALSE(ink(off, 0.25, 0.72));
    // On the tick's corner: cut out of the filled cloud.
    EXPECT_FALSE(ink(done, 0.46, 0.68));
    // The struck line runs from corner to corner, outside the cloud as well.
    EXPECT_TRUE(ink(off, 0.24, 0.27));
    EXPECT_FALSE(ink(done, 0.24, 0.27));
}

TEST(RefreshButton, EachPressRunsTheActionAtOnce) {
    int runs = 0;
    RefreshButton button([&] { ++runs; }, Qt::white);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
}

TEST(StatusIndicators, Screenshots) {
    // The row is as tall as its tallest indicator, 70.
    test::ScreenshotGallery::shoot(
        "status-indicators", {400, 70},
        [](const AppLocalizations&) {
            auto* row = new QWidget;
            auto* layout = new QHBoxLayout(row);
            static KnxDevice boards[] = {KnxDevice(1, "A"), KnxDevice(2, "B"), KnxDevice(3, "C"),
                                         KnxDevice(4, "D"), KnxDevice(5, "E"), KnxDevice(6, "F")};
            static std::vector<std::unique_ptr<BoardSession>> sessions;
            sessions.clear();
            const ConnectionMode modes[] = {ConnectionMode::Local,        ConnectionMode::Internet,
                                            ConnectionMode::Internet,     ConnectionMode::Wire,
                                            ConnectionMode::NotConnected, ConnectionMode::Blocked};
            for (int i = 0; i < 6; ++i) {
                auto& session = *sessions.emplace_back(std::make_unique<BoardSession>(boards[i]));
                reach(session, modes[i]);
                session.reportToFill().connType = i == 1 ? 3 : 0;
                session.reportToFill().signal = 20;
                const auto shown = modes[i] == ConnectionMode::Wire
                                       ? std::optional(ConnectionMode::Wire)
                                       : std::nullopt;
                layout->addWidget(
                    new ConnectionStatus(session, Qt::white, QColor(255, 255, 255, 92), shown));
            }
            layout->addWidget(new ServerConnectionStatus(nullptr, Qt::white));
            layout->addWidget(new RefreshButton({}, Qt::white));
            return row;
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // The boards first in reading order, the refresh button last.
            test::expectMirrored(shown, texts);
            const auto boards = shown->findChildren<ConnectionStatus*>();
            ASSERT_EQ(boards.size(), 6);
            for (const auto* board : boards)
                EXPECT_TRUE(board->isVisibleTo(shown));
            test::expectLeading(shown, boards.front(), texts);
            test::expectBefore(boards.back(), shown->findChild<RefreshButton*>(), texts);
        });
}
