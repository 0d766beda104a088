/*
 * Draws a strength value as four rising bars. setStrength() stores the raw value and schedules a
 * repaint, and litBars() clamps and scales it when asked, so out-of-range values do no harm.
 */
#include "ui/items/gsm/SignalBars.h"

#include <QPainter>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kBarWidth = 5;
constexpr int kGap = 3;
constexpr int kHeight = 20;
} // namespace

SignalBars::SignalBars(QColor lit, QColor unlit, int maximum, QWidget* parent)
    : QWidget(parent), lit_(std::move(lit)), unlit_(std::move(unlit)), maximum_(maximum) {}

void SignalBars::setStrength(std::int64_t strength) {
    strength_ = strength;
    update();
}

// Rounds up, so the maximum must be above zero. On a scale of 31, strength 0 gives 30 / 31 = 0
// bars, 7 gives 58 / 31 = 1, 8 gives 62 / 31 = 2 and 31 gives 154 / 31 = 4.
int SignalBars::litBars() const {
    const std::int64_t clamped = std::clamp<std::int64_t>(strength_, 0, maximum_);
    // Any signal at all lights the first bar; the full scale lights them all.
    return int((clamped * kBars + maximum_ - 1) / maximum_);
}

QSize SignalBars::sizeHint() const {
    // Four bars of 5 and three gaps of 3 make a width of 29.
    return {kBars * kBarWidth + (kBars - 1) * kGap, kHeight};
}

void SignalBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int lit = litBars();
    const int top = (height() - kHeight) / 2;
    for (int bar = 0; bar < kBars; ++bar) {
        // Heights come out as 5, 10, 15 and 20, with the bars standing on a common base line.
        const int barHeight = kHeight * (bar + 1) / kBars;
        // The bars rise in the reading direction.
        const int step = layoutDirection() == Qt::RightToLeft ? kBars - 1 - bar : bar;
        painter.setBrush(bar < lit ? lit_ : unlit_);
        painter.drawRoundedRect(
            QRectF(step * (kBarWidth + kGap), top + kHeight - barHeight, kBarWidth, barHeight), 1.5,
            1.5);
    }
}

} // namespace halvoro
