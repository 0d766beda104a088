// The camera views driven through their widgets: zoom, the definition switch that prepares the
// stream again at identity, the full-screen dialog with its own zoom and switch, and pictures.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/camera/Camera.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"
#include "ui/camera/CameraViews.h"
#include "ui/toolkit/DialogWindow.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Puts one camera and the region link to it into a signed-in building, then drives camera widgets
// with real wheel and mouse events. The card view comes from a helper here, while the full-screen
// dialog is reached through the card's own button or opened directly for its picture. Frames come
// from a still player, so a test tells a new preparation by its count and by the size of the
// frame. Zoom belongs to the picture and definition to the widget around it, and the tests check
// how a change of one acts on the other.
struct CameraWorld {
    test::TestApp app;
    std::shared_ptr<Building> building;
    CameraRegion link;

    CameraWorld() {
        building = app.signIn(test::userFixture())->buildings.front();
        auto camera = std::make_shared<Camera>();
        // The link below names this same id as its camera, while the link's own id, 31, is the one
        // the view prepares its stream under.
        camera->id = 4;
        camera->name = "Gate";
        building->cameras.push_back(camera);
        link.id = 31;
        link.cameraId = 4;
        link.regionId = 100;
    }
    // With a parent given, both the returned pointer and the parent would delete the view, so it
    // must be destroyed before the parent is. Declaring it after the window in a test gives that
    // order.
    std::unique_ptr<CameraView> view(bool portrait, QWidget* parent = nullptr) {
        auto made = std::make_unique<CameraView>(building, link, portrait, test::darkColors(),
                                                 StillFramePlayer::maker(), parent);
        made->resize(480, 270);
        return made;
    }
};

void wheel(QWidget& widget, int notches) {
    // A point off the centre shows that zoom is anchored at the cursor: in a 480 by 270 picture it
    // is (160, 90).
    const QPointF at(widget.width() / 3.0, widget.height() / 3.0);
    // Qt counts 120 units of angle for one wheel notch, and all the notches travel in a single
    // event. It is sent, not posted, so the new scale can be read as soon as this returns.
    QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(CameraView, ZoomHdSwitchAndFullScreenButtonByOrientation) {
    CameraWorld world;
    for (const bool portrait : {true, false}) {
        auto view = world.view(portrait);
        EXPECT_EQ(view->controls().screen != nullptr, !portrait);
        // The card keeps 16:9 in both orientations: 1600 * 9 / 16 = 900.
        EXPECT_EQ(view->heightForWidth(1600), 900);
    }
    auto view = world.view(false);
    EXPECT_EQ(view->preparations(), 0) << "prepared when first drawn";
    view->show();
    EXPECT_EQ(view->preparations(), 1);
    EXPECT_EQ(view->preparedId(), 31);
    EXPECT_EQ(view->picture().frame().size(), StillFramePlayer::kStandard);

    ZoomablePicture& picture = view->picture();
    wheel(picture, 2);
    // Each notch multiplies the scale by 1.2, so two give 1.44, compared with a tolerance because
    // of rounding.
    EXPECT_NEAR(picture.scale(), 1.44, 1e-9);
    wheel(picture, 20);
    // Twenty more notches would come to about 55, so this reads the cap and not the product.
    EXPECT_DOUBLE_EQ(picture.scale(), ZoomablePicture::kMaxScale);
    // Zoomed about (160, 90): the picture's offset is (-480, -270).
    const auto drag = [&picture] {
        // The drag covers (450, 250), which takes the offset from (-480, -270) to (-30, -20),
        // still short of the edge.
        QTest::mousePress(&picture, Qt::LeftButton, {}, {10, 10});
        QTest::mouseMove(&picture, {460, 260});
        QTest::mouseRelease(&picture, Qt::LeftButton, {}, {460, 260});
    };
    drag();
    EXPECT_NEAR(picture.transformation().dx(), -30, 1e-6);
    EXPECT_NEAR(picture.transformation().dy(), -20, 1e-6);
    drag();
    // A second drag would bring the offset to (420, 230) and uncover space beside the picture, so
    // it is held at zero.
    EXPECT_EQ(picture.transformation().dx(), 0) << "a pan stops at the picture's edge";
    EXPECT_EQ(picture.transformation().dy(), 0);
    wheel(picture, -40);
    EXPECT_DOUBLE_EQ(picture.scale(), ZoomablePicture::kMinScale);

    // Zoomed, then HD: prepared again, in high definition, at identity.
    wheel(picture, 3);
    // Without this check the identity expected after the switch could come from a zoom that never
    // happened.
    ASSERT_FALSE(picture.transformation().isIdentity());
    QTest::mouseClick(view->controls().definition, Qt::LeftButton);
    EXPECT_TRUE(view->highDefinition());
    EXPECT_EQ(view->preparations(), 2);
    EXPECT_TRUE(picture.transformation().isIdentity());
    EXPECT_EQ(picture.frame().size(), StillFramePlayer::kHigh);

    // The reset button.
    wheel(picture, 3);
    QTest::mouseClick(view->controls().reset, Qt::LeftButton);
    EXPECT_TRUE(picture.transformation().isIdentity());
}

TEST(CameraView, TheFullScreenDialogHasItsOwnZoomAndSwitch) {
    CameraWorld world;
    test::DialogOverWindow window({1280, 800});
    // The dialog route is looked up over this window, so the card has to live inside it.
    auto view = world.view(false, &window.window);
    view->show();
    wheel(view->picture(), 2);
    // A copy taken by value, compared at the end to show that nothing done in the dialog reached
    // the card.
    const QTransform cardZoom = view->picture().transformation();

    QTest::mouseClick(view->controls().screen, Qt::LeftButton);
    DialogRoute* route = DialogRoute::topmostOver(&window.window);
    ASSERT_TRUE(route);
    auto* dialog = qobject_cast<CameraFullScreenDialog*>(route->content());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->highDefinition()) << "the card's value";
    EXPECT_TRUE(dialog->picture().transformation().isIdentity());
    // Full width gives a height of 1280 * 9 / 16 = 720, and the 80 pixels left over are split into
    // 40 above and 40 below.
    EXPECT_EQ(dialog->placement({1280, 800}), QRect(0, 40, 1280, 720));

    // Zooming first gives the switch something to undo, as on the card.
    wheel(dialog->picture(), 2);
    QTest::mouseClick(dialog->controls().definition, Qt::LeftButton);
    EXPECT_TRUE(dialog->highDefinition());
    EXPECT_TRUE(dialog->picture().transformation().isIdentity());
    EXPECT_EQ(dialog->picture().frame().size(), StillFramePlayer::kHigh);

    // The guarded pointer turns null when the route is destroyed, which may be some time after the
    // click. From then on neither the route nor the dialog may be touched.
    QPointer<DialogRoute> closing(route);
    QTest::mouseClick(dialog->controls().screen, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !closing; }));
    EXPECT_FALSE(view->highDefinition());
    EXPECT_FALSE(view->controls().definition->isChecked());
    EXPECT_EQ(view->picture().transformation(), cardZoom);
}

TEST(CameraView, Screenshots) {
    using test::ScreenshotGallery;
    // Static storage lets the lambdas below use the world without capturing it.
    static CameraWorld world;
    // The definition switch leads its caption at the bottom, on the side a line starts.
    ScreenshotGallery::shoot(
        "camera-view", {480, 270},
        [](const AppLocalizations&) {
            return new CameraView(world.building, world.link, false, test::darkColors(),
                                  StillFramePlayer::maker());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectMirrored(shown, texts);
            auto* toggle = shown->findChild<ToggleSwitch*>(QStringLiteral("highDefinition"));
            // A fatal assertion leaves only this lambda, so it guards the uses of the switch just
            // below and does not end the test.
            ASSERT_TRUE(toggle);
            test::expectLeading(shown, toggle, texts);
            test::expectBefore(toggle, test::shownWith(shown, QStringLiteral("HD")), texts);
        });
    ScreenshotGallery::shootDialog(
        "camera-full-screen-dialog", {1000, 700},
        [](const AppLocalizations&, QWidget* w) {
            DialogRoute::Options options;
            options.blurSigma = CameraFullScreenDialog::kBlur;
            // The last camera is the one the world added behind those of the fixture.
            DialogRoute::open(w,
                              new CameraFullScreenDialog(world.building->cameras.back(), world.link,
                                                         true, test::darkColors(),
                                                         StillFramePlayer::maker()),
                              options);
        },
        [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("HD"));
            // Asks whether the switch would show if its ancestor did, so the answer does not
            // depend on the window being on screen.
            EXPECT_TRUE(shown->findChild<ToggleSwitch*>(QStringLiteral("highDefinition"))
                            ->isVisibleTo(shown));
        });
}
