// The drag-to-confirm control driven by the pointer: where a drag may start, where it counts,
// and the wait that keeps a second confirmation away until the owner finishes.
#include "../DialogWindow.h"
#include "../PointerDrag.h"
#include "testkit/EventLoopWait.h"
#include "ui/toolkit/controls/SlideToConfirm.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using SlideToConfirmPhase = SlideToConfirm::Phase;

// A shown control with spies on its two signals. Its width of 340 gives the tests their numbers: a
// threshold of 195, and a first quarter that ends at 85.
struct Slide {
    Slide() {
        control.resize(340, SlideToConfirm::kRingMax);
        control.show();
    }
    // Read afresh on each call, as the knob moves; a test that sends several moves keeps the first
    // value as its origin.
    QPointF knob() const { return control.knobRect().center(); }
    // Drags the knob by `dx` and lets go.
    void dragBy(qreal dx) { test::drag(&control, knob(), knob() + QPointF(dx, 0)); }
    // Gives false when the phase does not come in time, so callers assert on it before going on.
    bool settlesIn(SlideToConfirmPhase phase) {
        return test::waitUntil([this, phase] { return control.phase() == phase; });
    }

    // Must stay above the spies, which connect to it as they are built.
    SlideToConfirm control{QStringLiteral("slide"), test::darkColors()};
    QSignalSpy confirmed{&control, &SlideToConfirm::confirmed};
    QSignalSpy rested{&control, &SlideToConfirm::rested};
};

TEST(SlideToConfirm, TheKnobFollowsTheFingerAndTheLabelFades) {
    Slide slide;
    const QPointF start = slide.knob();
    test::sendMouse(&slide.control, QEvent::MouseButtonPress, start);
    test::sendMouse(&slide.control, QEvent::MouseMove, start + QPointF(100, 0));
    EXPECT_EQ(slide.control.phase(), SlideToConfirmPhase::Dragging);
    EXPECT_DOUBLE_EQ(slide.control.knobOffset(), 100);
    EXPECT_LT(slide.control.labelOpacity(), 1);
    EXPECT_GT(slide.control.labelOpacity(), 0);
    test::sendMouse(&slide.control, QEvent::MouseMove, start + QPointF(1000, 0));
    EXPECT_DOUBLE_EQ(slide.control.knobOffset(), 340 - SlideToConfirm::kKnob - 4)
        << "kept inside the bar";
    test::sendMouse(&slide.control, QEvent::MouseMove, start - QPointF(50, 0));
    EXPECT_DOUBLE_EQ(slide.control.knobOffset(), 0);
}

TEST(SlideToConfirm, OnlyADragBeyondTheThresholdConfirms) {
    Slide slide;
    const qreal threshold = slide.control.threshold();
    EXPECT_DOUBLE_EQ(threshold, 0.75 * 340 - 60);
    // 0.75 * 340 - 60 is 195. A drag of exactly 195 goes back, and the drag of 196 further down
    // completes: the threshold itself does not count.
    slide.dragBy(threshold);
    EXPECT_EQ(slide.control.phase(), SlideToConfirmPhase::Returning);
    ASSERT_TRUE(slide.settlesIn(SlideToConfirmPhase::Resting));
    EXPECT_DOUBLE_EQ(slide.control.knobOffset(), 0);
    EXPECT_EQ(slide.confirmed.count(), 0);

    // A drag that starts beyond the first quarter does not take the knob.
    test::drag(&slide.control, QPointF(340 / 4 + 5, slide.knob().y()),
               QPointF(339, slide.knob().y()));
    EXPECT_EQ(slide.control.phase(), SlideToConfirmPhase::Resting);
    EXPECT_EQ(slide.confirmed.count(), 0);

    slide.dragBy(threshold + 1);
    EXPECT_EQ(slide.control.phase(), SlideToConfirmPhase::Completing);
    EXPECT_EQ(slide.confirmed.count(), 0) << "told once the knob has reached the end";
    ASSERT_TRUE(slide.settlesIn(SlideToConfirmPhase::Waiting));
    EXPECT_EQ(slide.confirmed.count(), 1);
}

TEST(SlideToConfirm, NoSecondConfirmationUntilFinishedAndBackAtRest) {
    Slide slide;
    slide.dragBy(300);
    ASSERT_TRUE(slide.settlesIn(SlideToConfirmPhase::Waiting));
    // Tried from where the knob is now and then from near the left end, inside the quarter where a
    // drag may start at rest. Neither may leave the waiting phase or confirm again.
    slide.dragBy(300);
    test::drag(&slide.control, QPointF(20, 45), QPointF(330, 45));
    EXPECT_EQ(slide.control.phase(), SlideToConfirmPhase::Waiting);
    EXPECT_EQ(slide.confirmed.count(), 1);

    slide.control.finish();
    EXPECT_EQ(slide.control.phase(), SlideToConfirmPhase::Finishing);
    // finish() alone does not open the control to a new drag: until the knob is back at rest, even
    // 300, well beyond the threshold, adds no confirmation.
    slide.dragBy(300);
    EXPECT_EQ(slide.confirmed.count(), 1);
    ASSERT_TRUE(slide.settlesIn(SlideToConfirmPhase::Resting));
    EXPECT_EQ(slide.rested.count(), 1);
    EXPECT_DOUBLE_EQ(slide.control.knobOffset(), 0);

    // The same drag counts again once at rest, so the lock lasts for one round only.
    slide.dragBy(300);
    ASSERT_TRUE(slide.settlesIn(SlideToConfirmPhase::Waiting));
    EXPECT_EQ(slide.confirmed.count(), 2);
}

} // namespace
} // namespace halvoro
