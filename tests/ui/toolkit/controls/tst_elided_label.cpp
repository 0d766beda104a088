// A cut name keeps its ellipsis at its own end in a page of either reading direction.
#include "ui/toolkit/controls/ElidedLabel.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The label as drawn at `width` in a page of `direction`, on black in white.
QImage drawn(const QString& text, Qt::LayoutDirection direction, int width) {
    QWidget page;
    page.setLayoutDirection(direction);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    auto* label = new ElidedLabel(text, &page);
    // Wide first, then narrowed: the cut comes with the resize.
    label->resize(1000, 30);
    page.resize(1000, 30);
    page.show();
    label->resize(width, 30);
    page.resize(width, 30);
    return page.grab().toImage();
}

// The first and last columns with ink.
std::pair<int, int> inkSpan(const QImage& image) {
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) > 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST(ElidedLabel, TheEllipsisStaysAtTheTextsOwnEndInEitherDirection) {
    const struct {
        const char* why;
        QString text;
    } cases[] = {
        {"an English name", QStringLiteral("Seaside apartment with a long name")},
        {"a Persian name", QStringLiteral("آپارتمان کنار دریا با نامی بلند")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The text's own direction draws it right; the other page's must draw the same.
        const Qt::LayoutDirection own = c.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const Qt::LayoutDirection other =
            own == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
        const QImage reference = drawn(c.text, own, 120);
        EXPECT_NE(inkSpan(reference).second, -1);
        EXPECT_EQ(drawn(c.text, other, 120), reference);
    }
}
