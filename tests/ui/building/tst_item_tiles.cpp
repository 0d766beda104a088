#include "BuildingWorld.h"
#include "core/model/items/curtain/Curtain.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/scenario/Scenario.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/ItemTiles.h"
#include "ui/uikit/AnimationClock.h"

#include <QDeadlineTimer>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::BuildingWorld;

TEST(ItemTileShake, BounceOutMatchesTheStandardEasingCurve) {
    // Values of the widely published easeOutBounce curve, and Qt's own OutBounce.
    const struct {
        double t, expected;
    } cases[] = {{0, 0}, {0.25, 0.47265625}, {0.5, 0.765625}, {0.75, 0.97265625}, {1, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(bounceOut(c.t), c.expected) << c.t;
        EXPECT_NEAR(bounceOut(c.t), QEasingCurve(QEasingCurve::OutBounce).valueForProgress(c.t),
                    1e-9)
            << c.t;
    }
}

TEST(ItemTileShake, TheTileTurnsAtMostPointZeroNineAndEndsAtMinusPointTwelve) {
    EXPECT_DOUBLE_EQ(0.3 * shake(0), 0);
    EXPECT_NEAR(0.3 * shake(1), -0.12, 1e-12);
    double largest = 0;
    for (int step = 0; step <= 1000; ++step)
        largest = std::max(largest, 0.3 * shake(step / 1000.0));
    EXPECT_NEAR(largest, 0.09, 1e-3);
    EXPECT_LE(largest, 0.09 + 1e-12);
}

struct Tiles {
    BuildingWorld world;
    std::shared_ptr<Swl> light = world.world.item<Swl>(ItemTypes::swLight);
    std::unique_ptr<ItemMainView> tile;

    Tiles() {
        tile = std::make_unique<ItemMainView>(light, world.presenter,
                                              world.colors.zeroPaddingButtonStyle);
        tile->resize(120, 150);
        tile->show();
    }
};

TEST(ItemMainView, ATapSwitchesALightToTheOtherStateAndALongPressAsksItsStateThenItsDialog) {
    Tiles t;
    for (const std::int64_t st : {0, 1}) {
        t.light->st = st;
        t.world.app().sent.all.clear();
        QTest::mouseClick(t.tile.get(), Qt::LeftButton);
        const auto packets = t.world.app().sent.packets();
        ASSERT_EQ(packets.size(), 1u) << st;
        EXPECT_EQ(packets[0]["id"], t.light->id);
        EXPECT_EQ(packets[0]["st"], st == 0 ? 1 : 0);
    }
    EXPECT_TRUE(t.world.dialogsOpened.empty());

    t.world.app().sent.all.clear();
    QTest::mousePress(t.tile.get(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&t] { return !t.world.dialogsOpened.empty(); }))
        << "held long, the press opens the dialog";
    QTest::mouseRelease(t.tile.get(), Qt::LeftButton);
    EXPECT_EQ(t.world.dialogsOpened, std::vector<std::int64_t>{t.light->id});
    // A long press is not also a tap: only the state request went out.
    const auto packets = t.world.app().sent.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_FALSE(packets[0].contains("st"));
}

TEST(ItemMainView, ATapOnAnItemThatDoesNotSwitchOpensItsDialog) {
    BuildingWorld world;
    const auto curtain = world.world.item<Curtain>(ItemTypes::curtain);
    ItemMainView tile(curtain, world.presenter, world.colors.zeroPaddingButtonStyle);
    tile.resize(120, 150);
    tile.show();
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(world.dialogsOpened, std::vector<std::int64_t>{curtain->id});
}

TEST(ItemTiles, ASharedItemIsFilledBlueAndItsThumbnailCarriesABlueDot) {
    Tiles t;
    t.light->shared = true;
    ItemMainView tile(t.light, t.world.presenter, t.world.colors.zeroPaddingButtonStyle);
    ItemThumbnailView thumbnail(t.light, t.world.presenter);
    tile.resize(120, 150);
    thumbnail.resize(60, 60);
    const QImage tilePicture = tile.grab().toImage();
    const QImage thumbPicture = thumbnail.grab().toImage();
    const QColor blue(33, 150, 243);
    EXPECT_EQ(tilePicture.pixelColor(3, 75), blue);
    EXPECT_EQ(thumbPicture.pixelColor(55, 5), blue);
    t.light->shared = false;
    ItemMainView plainTile(t.light, t.world.presenter, t.world.colors.zeroPaddingButtonStyle);
    ItemThumbnailView plain(t.light, t.world.presenter);
    plainTile.resize(120, 150);
    plain.resize(60, 60);
    EXPECT_NE(plainTile.grab().toImage().pixelColor(3, 75), blue);
    EXPECT_NE(plain.grab().toImage().pixelColor(55, 5), blue);
}

TEST(ItemTiles, ARecordedCommandShakesBothTilesAndTheBadgeDropsItUpright) {
    // The shake's frames come from the clock the test steps, whatever ran before.
    test::AnimationClock& clock = test::AnimationClock::installed();
    Tiles t;
    ItemThumbnailView thumbnail(t.light, t.world.presenter);
    thumbnail.resize(60, 60);
    thumbnail.show();
    Building& building = t.world.building();
    EXPECT_FALSE(t.tile->shaking());
    EXPECT_EQ(t.tile->badge(), nullptr);

    building.scenarioMode = true;
    building.scenario->handlePackets({Json{{"id", t.light->id}, {"com", 2}, {"st", 1}}},
                                     t.world.world.mainBoard());
    EXPECT_TRUE(t.tile->shaking());
    EXPECT_TRUE(thumbnail.shaking());
    ASSERT_NE(t.tile->badge(), nullptr);
    clock.step(120);
    EXPECT_NE(t.tile->angle(), 0);

    QTest::mouseClick(t.tile->badge(), Qt::LeftButton);
    EXPECT_TRUE(building.scenario->packets.empty());
    // The tiles redraw at their next frame, while the shake goes on turning them frame by frame
    // (each turn grabs the view's picture).
    EXPECT_TRUE(test::waitUntil([&] {
        clock.step(16);
        return !t.tile->shaking() && !thumbnail.shaking();
    }));
    EXPECT_FALSE(t.tile->shaking());
    EXPECT_FALSE(thumbnail.shaking());
    EXPECT_EQ(t.tile->angle(), 0);
    EXPECT_EQ(t.tile->badge(), nullptr);
    // The badge's press does not run the tile's tap.
    EXPECT_TRUE(t.world.app().sent.packets().empty());
}

TEST(ItemTiles, ATileThatWentHearsNoMoreOfItsItem) {
    Tiles t;
    const long holders = t.light.use_count();
    {
        ItemThumbnailView thumbnail(t.light, t.world.presenter);
        t.light->updateViews();
    }
    // A view still connected would be called after its end here.
    t.light->updateViews();
    EXPECT_EQ(t.light.use_count(), holders);
}

// Times of the paints of one widget.
struct PaintTimes : QObject {
    explicit PaintTimes(QWidget& widget) {
        widget.installEventFilter(this);
        clock.start();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) times.push_back(clock.elapsed());
        return false;
    }
    QElapsedTimer clock;
    std::vector<qint64> times;
};

TEST(ItemTiles, AFloodOfReportsPaintsTheViewOnceAFrameEvenJustAfterAPaintOfItsOwn) {
    Tiles t;
    // The paints of its showing are done.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.tile.get()));
    test::runPending();
    PaintTimes paints(*t.tile->view());
    // The view was just painted for a reason of its own (a needle's frame, the page).
    t.tile->view()->repaint();
    // A report at every turn of the event loop, for as many frames as the check needs however
    // slow the machine.
    const QDeadlineTimer hang(test::hangDeadlineMs());
    int reports = 0;
    while (paints.times.size() < 6 && !hang.hasExpired()) {
        t.light->st = reports++ % 2;
        t.light->updateViews();
        test::runPending(1);
    }
    test::runPending();
    ASSERT_GE(paints.times.size(), 5u);
    for (std::size_t i = 1; i < paints.times.size(); ++i)
        EXPECT_GE(paints.times[i] - paints.times[i - 1], ItemMainView::kFrameMs - 1)
            << "paint " << i << " of " << paints.times.size();
    EXPECT_EQ(t.light->st, (reports - 1) % 2);
}

} // namespace
} // namespace halvoro
