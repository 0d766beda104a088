#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/uikit/AnimationClock.h"

#include <QPixmap>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::AnimationClock;

QIcon turningButtonPicture() {
    QPixmap picture(30, 30);
    picture.fill(Qt::darkGreen);
    return QIcon(picture);
}

} // namespace

// One press turns the icon once round in 1.5 s and stops; a press while it turns starts it
// from the beginning again.
TEST(TurningIconButton, TurnsOnceInOneAndAHalfSecondsFromTheStartOnEachPress) {
    TurningIconButton button(turningButtonPicture(), 30);
    button.show();
    AnimationClock& clock = AnimationClock::installed();
    EXPECT_EQ(button.turned(), 0.0);

    button.click();
    clock.step(750);
    EXPECT_NEAR(button.turned(), 0.5, 0.02);

    button.click();
    EXPECT_NEAR(button.turned(), 0.0, 0.02) << "a press starts the turn again";
    clock.step(1400);
    EXPECT_NEAR(button.turned(), 1400.0 / 1500, 0.02);
    clock.step(120);
    EXPECT_EQ(button.turned(), 0.0) << "the turn ended after 1500 ms";
}

// Buttons made again on a redraw take the same turn and carry on where it was.
TEST(TurningIconButton, ANewButtonOnTheSameTurnCarriesOn) {
    QWidget owner;
    QVariantAnimation* turn = TurningIconButton::makeTurn(&owner);
    EXPECT_EQ(turn->duration(), 1500);
    AnimationClock& clock = AnimationClock::installed();
    auto first = std::make_unique<TurningIconButton>(turningButtonPicture(), 30, turn);
    first->click();
    clock.step(300);
    first.reset();
    TurningIconButton again(turningButtonPicture(), 30, turn);
    EXPECT_NEAR(again.turned(), 0.2, 0.02);
}

} // namespace halvoro
