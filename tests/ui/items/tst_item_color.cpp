/*
 * Checks colorOf(), which turns a QColor into the model's Color, and that qColorOf() followed by
 * colorOf() gives the same Color back.
 */
#include "ui/items/common/ItemColor.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(ItemColor, EachChannelIsItsFractionTimes255ToTheNearestKeptIn0To255) {
    // Color lists alpha first: 0.6 gives 153, 0.498 gives 126.99 and so 127, 0.0019 gives 0.48 and
    // so 0.
    const struct {
        QColor given;
        Color expected;
    } cases[] = {
        {QColor::fromRgbF(0.5f, 0.002f, 1.0f), Color{255, 128, 1, 255}},
        {QColor::fromRgbF(0.498f, 0.0019f, 0.9981f, 0.6f), Color{153, 127, 0, 255}},
        {QColor(0, 128, 255, 0), Color{0, 0, 128, 255}},
        // Colours outside the 8-bit range (extended RGB) are kept within it.
        {QColor::fromRgbF(1.5f, -0.25f, 0.2f), Color{255, 255, 0, 51}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colorOf(c.given), c.expected) << c.given.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(colorOf(qColorOf(c.expected)), c.expected);
    }
}

} // namespace
} // namespace halvoro
