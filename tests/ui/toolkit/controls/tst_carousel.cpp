/*
 * Checks a carousel that moves its slides on by itself and a shimmer whose bright band sweeps
 * along a bar. Time comes from the installed AnimationClock, which the tests step by hand, so
 * positions are compared at chosen moments without real waiting. The carousel tests read the
 * slides' left edges, while the shimmer test finds the band by its brightest pixel column. Both
 * are checked in the two layout directions, and the last test hands them to the screenshot
 * gallery.
 */
#include "testkit/EventLoopWait.h"
#include "ui/toolkit/controls/Carousel.h"
#include "ui/toolkit/controls/Shimmer.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::AnimationClock;

// Makes numbered labels without a parent, which the caller passes on to a carousel. The four
// colours repeat, so a fifth slide would look like the first; the side margins leave a gap between
// neighbours.
std::vector<QWidget*> carouselSlides(int count) {
    static const char* colours[] = {"#8a3b3b", "#3b6a8a", "#3b8a55", "#7a6a2a"};
    std::vector<QWidget*> slides;
    for (int index = 0; index < count; ++index) {
        auto* slide = new QLabel(QStringLiteral("Slide %1").arg(index + 1));
        slide->setAlignment(Qt::AlignCenter);
        slide->setStyleSheet(
            QStringLiteral("background: %1; color: white; margin: 0 6px;").arg(colours[index % 4]));
        slides.push_back(slide);
    }
    return slides;
}

// A carousel of 350-wide slides in a 700-wide window: the front slide's left edge is at 175.
class CarouselTest : public ::testing::Test {
protected:
    // Half of what the front slide leaves free: (700 - 350) / 2 = 175.
    static constexpr int kFront = 175;
    QWidget window;
    // A child of the window, which deletes it; the window therefore has to be declared first.
    Carousel* carousel = new Carousel(350, &window);
    AnimationClock& clock = AnimationClock::installed();

    void SetUp() override {
        window.resize(700, 200);
        carousel->resize(700, 200);
        carousel->setSlides(carouselSlides(3));
        window.show();
    }
    int x(int slide) const { return carousel->slide(slide)->x(); }
};

// The steps add up to 3968, 4400 and 4832 ms: just before the first move, halfway through it, and
// 32 ms after its end at 4800.
TEST_F(CarouselTest, WaitsFourSecondsThenSlidesForEightHundredMsAndWrapsRound) {
    EXPECT_EQ(x(0), kFront);
    EXPECT_EQ(x(1), kFront + 350);
    EXPECT_EQ(x(2), kFront - 350); // the last one waits before the first
    clock.step(4000 - 32);
    EXPECT_EQ(x(0), kFront);
    clock.step(32 + 400);
    // Halfway, only the range is checked, so the test holds whatever the easing curve is.
    EXPECT_LT(x(0), kFront);
    EXPECT_GT(x(1), kFront);
    EXPECT_LT(x(1), kFront + 350);
    clock.step(400 + 32);
    EXPECT_EQ(carousel->current(), 1);
    EXPECT_EQ(x(1), kFront);
    // Two more periods: past the last, the first is in front again.
    clock.step(2 * (4000 + 800));
    // Two more periods of 4800 ms lead from slide 1 over slide 2 back to slide 0.
    EXPECT_EQ(carousel->current(), 0);
    EXPECT_EQ(x(0), kFront);
    EXPECT_EQ(x(2), kFront - 350);
}

// Right to left the neighbours change sides: the next slide waits at 175 - 350 = -175 and the last
// one at 525. The slides are set again after the direction changes, so they are laid out under it.
TEST_F(CarouselTest, TheNextSlideWaitsWhereALineEnds) {
    carousel->setLayoutDirection(Qt::RightToLeft);
    carousel->setSlides(carouselSlides(3));
    EXPECT_EQ(x(1), kFront - 350);
    EXPECT_EQ(x(2), kFront + 350);
}

TEST_F(CarouselTest, APressHoldsTheAdvanceAndAHiddenCarouselStandsStill) {
    QTest::mousePress(carousel->slide(0), Qt::LeftButton);
    EXPECT_TRUE(carousel->paused());
    clock.step(3 * (4000 + 800));
    EXPECT_EQ(carousel->current(), 0);
    EXPECT_EQ(x(0), kFront);
    QTest::mouseRelease(carousel->slide(0), Qt::LeftButton);
    // After the release, one full period and a 32 ms margin bring exactly one slide forward.
    clock.step(4000 + 800 + 32);
    EXPECT_EQ(carousel->current(), 1);
    window.hide();
    EXPECT_TRUE(carousel->paused());
    window.show();
    EXPECT_FALSE(carousel->paused());
}

// With no other slide to move to, the carousel counts as paused even while shown, and its slide
// rests in the middle at (700 - 350) / 2.
TEST(Carousel, OneSlideStandsStill) {
    Carousel carousel(350);
    carousel.resize(700, 200);
    carousel.setSlides(carouselSlides(1));
    carousel.show();
    EXPECT_TRUE(carousel.paused());
    EXPECT_EQ(carousel.slide(0)->x(), 175);
}

TEST(Shimmer, ItsBandSweepsInTheLinesDirectionEveryOneAndAHalfSeconds) {
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        Shimmer shimmer(QColor("#303030"), QColor("#909090"), 8);
        shimmer.setLayoutDirection(direction);
        shimmer.resize(400, 40);
        shimmer.show();
        // A quarter and a half on, the band's middle is a quarter of the way along the line.
        AnimationClock::installed().step(1500 + 1500 * 3 / 8);
        // The step is 1500 + 562 ms. The first full sweep brings the phase back to its start, and
        // 562 / 1500 is about 0.375.
        EXPECT_NEAR(shimmer.phase(), 0.375, 0.02);
        const QImage picture = shimmer.grab().toImage();
        // Looks along row 20, the middle of the 40-pixel bar, for the lightest column. Among
        // equals the leftmost wins, since only a strictly lighter one replaces it.
        int brightest = 0;
        for (int column = 0; column < picture.width(); ++column)
            if (picture.pixelColor(column, 20).lightness() >
                picture.pixelColor(brightest, 20).lightness())
                brightest = column;
        // A quarter of the 400-pixel line is 100 from the left, or 400 - 100 = 300 when the line
        // starts at the right.
        const int expected = direction == Qt::LeftToRight ? 100 : 300;
        EXPECT_NEAR(brightest, expected, 20) << direction;
    }
}

TEST(Screenshots, CarouselAndShimmer) {
    test::ScreenshotGallery::shoot(
        "carousel", {700, 200},
        [](const AppLocalizations&) {
            auto* carousel = new Carousel(350);
            carousel->setSlides(carouselSlides(4));
            return carousel;
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* carousel = static_cast<Carousel*>(shown);
            test::expectShows(shown, QStringLiteral("Slide 1"));
            // The next slide peeks in where a line ends, the last where it starts.
            test::expectBefore(carousel->slide(3), carousel->slide(1), texts);
        });
    test::ScreenshotGallery::shoot(
        "shimmer", {360, 120},
        [](const AppLocalizations&) {
            auto* holder = new QWidget;
            holder->setStyleSheet(QStringLiteral("background: #1e1e1e;"));
            new Shimmer(QColor("#3a3a3a"), QColor("#5c5c5c"), 12, holder);
            auto* bar = new Shimmer(QColor("#3a3a3a"), QColor("#5c5c5c"), 6, holder);
            // The square was made without keeping its pointer, so it is found as the first child;
            // it must stay the first Shimmer created in the holder.
            holder->findChildren<Shimmer*>().first()->setGeometry(10, 10, 100, 100);
            bar->setGeometry(120, 40, 230, 20);
            return holder;
        },
        [](QWidget* shown, const AppLocalizations&) {
            // 600 ms is part of a 1500 ms sweep, so the phase does not land back on 0.
            AnimationClock::installed().step(600);
            for (const Shimmer* shimmer : shown->findChildren<Shimmer*>())
                EXPECT_GT(shimmer->phase(), 0.0);
        });
}

} // namespace
} // namespace halvoro
