/*
 * Checks that DisplayHolderSet reports a change only when the display goes from free to held or
 * back, whoever holds it.
 */
#include "core/support/DisplayAwake.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace halvoro;

TEST(DisplayHolderSet, TheDisplayIsFreeOnceEveryHolderLetGoOrWentAway) {
    std::vector<bool> changes;
    DisplayHolderSet display([&changes](bool awake) { changes.push_back(awake); });
    QObject first;
    auto second = std::make_unique<QObject>();
    display.keepAwake(&first, true);
    display.keepAwake(second.get(), true);
    // Asking twice counts once: the single release below lets the first holder go, and only the
    // second still holds the display.
    display.keepAwake(&first, true);
    display.keepAwake(&first, false);
    EXPECT_TRUE(display.awake());
    second.reset();
    EXPECT_FALSE(display.awake()) << "a holder that went away holds nothing";
    display.keepAwake(&first, true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}
