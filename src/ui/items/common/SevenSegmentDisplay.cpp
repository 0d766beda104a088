/*
 * Draws a text as a row of seven-segment characters, with every measure a share of the digit
 * height. The setters store a value and ask for a repaint, and for a new layout when the size may
 * change. `sizeHint` and `paintEvent` both step by `advance`, which keeps the measured and the
 * drawn width equal. A character is painted as a point, as a whole unit sign, or as seven bars lit
 * by the mask from `segmentsOf`.
 */
#include "ui/items/common/SevenSegmentDisplay.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <utility>

namespace halvoro {
namespace {

// Shares of the digit height.
constexpr double kSevenSegmentDisplayWidth = 0.52;
constexpr double kThickness = 0.13;
constexpr double kSevenSegmentDisplayGap = 0.16;
constexpr double kPointWidth = 0.22;
// Between two touching segments, so that each reads on its own.
constexpr double kJoint = 0.012;
// How much of the colour an unlit segment keeps.
constexpr double kUnlitAlpha = 0.1;

// Indexed by digit. Bit n of a mask lights entry n of `ends` in `paintEvent`, so the masks and
// that table must change together.
constexpr std::array<int, 10> kDigits = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                         0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr int kMinus = 0x40;
constexpr int kLetterC = 0x39;
constexpr int kLetterSmallC = 0x58;
constexpr int kLetterF = 0x71;
constexpr double kDegreeWidth = 0.34;
constexpr double kPercentWidth = 0.62;
const QChar kDegree(0x00B0);
const QChar kPercent('%');

// A bar from `from` to `to` (one horizontal or vertical line) of width `thickness`, its ends
// pointed so that bars meeting at a corner fit together.
QPainterPath bar(QPointF from, QPointF to, double thickness, double joint) {
    // The two points must differ, since the direction is divided by the length.
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length;
    const QPointF across(-unit.y(), unit.x());
    const double half = thickness / 2;
    // Both ends are pulled in by the joint. At height 100 the top bar runs from x 6.5 to 45.5, so
    // its tips lie at 7.7 and 44.3 and its full width is reached from 14.2 to 37.8.
    const QPointF start = from + unit * joint;
    const QPointF end = to - unit * joint;
    QPainterPath path;
    path.moveTo(start);
    path.lineTo(start + unit * half + across * half);
    path.lineTo(end - unit * half + across * half);
    path.lineTo(end);
    path.lineTo(end - unit * half - across * half);
    path.lineTo(start + unit * half - across * half);
    path.closeSubpath();
    return path;
}

} // namespace

SevenSegmentDisplay::SevenSegmentDisplay(int digitHeight, const QColor& colour, QWidget* parent)
    : QWidget(parent), digitHeight_(digitHeight), colour_(colour) {
    // The layout may widen the display but keeps the height of the hint; `paintEvent` centres the
    // text in the extra width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int SevenSegmentDisplay::segmentsOf(QChar character) {
    // `isDigit` accepts the digits of other scripts too, and `digitValue` maps them: a Persian
    // five gives 5 and lights the same bars.
    if (character.isDigit() && character.digitValue() >= 0 && character.digitValue() <= 9)
        return kDigits[static_cast<std::size_t>(character.digitValue())];
    if (character == QLatin1Char('C')) return kLetterC;
    if (character == QLatin1Char('c')) return kLetterSmallC;
    if (character == QLatin1Char('F')) return kLetterF;
    // The letter O is drawn as the digit.
    if (character == QLatin1Char('O')) return kDigits[0];
    // An unknown character, a space included, gets 0: it still takes a digit's width and shows its
    // seven bars unlit.
    return character == QLatin1Char('-') ? kMinus : 0;
}

void SevenSegmentDisplay::setDigitHeight(int digitHeight) {
    if (digitHeight == digitHeight_) return;
    digitHeight_ = digitHeight;
    updateGeometry();
    update();
}

void SevenSegmentDisplay::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

// Draws the degree or percent sign and returns true, or draws nothing and returns false so that
// the caller goes on to the bars.
bool SevenSegmentDisplay::paintUnit(QPainter& painter, QChar character, double left,
                                    double top) const {
    const double height = digitHeight_;
    const double thickness = kThickness * height;
    if (character == kDegree) {
        // The ring is inset to keep its stroke inside the advance: at height 100 it spans 6.5 to
        // 27.5, and the 10.4 wide pen reaches from 1.3 to 32.7 of the 34.
        const double side = kDegreeWidth * height - thickness;
        painter.setPen(QPen(colour_, thickness * 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(left + thickness / 2, top + thickness / 2, side, side));
        // Bars and points are filled without an outline, so the pen must be cleared again for the
        // characters that follow.
        painter.setPen(Qt::NoPen);
        return true;
    }
    if (character != kPercent) return false;
    const double width = kPercentWidth * height - thickness;
    const double ring = width * 0.36;
    painter.setPen(QPen(colour_, thickness * 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(left, top + height * 0.05, ring, ring));
    painter.drawEllipse(QRectF(left + width - ring, top + height * 0.95 - ring, ring, ring));
    painter.drawLine(QPointF(left + width, top + height * 0.05),
                     QPointF(left, top + height * 0.95));
    painter.setPen(Qt::NoPen);
    return true;
}

void SevenSegmentDisplay::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

// At height 100, "12.5" takes 68 + 68 + 22 + 68, about 226 pixels.
double SevenSegmentDisplay::advance(QChar character) const {
    const double height = digitHeight_;
    if (character == kDegree) return kDegreeWidth * height;
    if (character == kPercent) return (kPercentWidth + kSevenSegmentDisplayGap) * height;
    return (character == QLatin1Char('.') ? kPointWidth
                                          : kSevenSegmentDisplayWidth + kSevenSegmentDisplayGap) *
           height;
}

QSize SevenSegmentDisplay::sizeHint() const {
    double width = 0;
    for (const QChar character : text_)
        width += advance(character);
    // Rounding up keeps a fraction of a pixel from being cut off, and the 2 leaves one pixel on
    // each side, which `paintEvent` allows for in its starting x.
    return QSize(int(std::ceil(width)) + 2, digitHeight_ + 2);
}

void SevenSegmentDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor unlit = colour_;
    // Scales the colour's own alpha, so a half transparent colour gives unlit bars at 0.05.
    unlit.setAlphaF(float(colour_.alphaF() * kUnlitAlpha));
    const double height = digitHeight_;
    const double thickness = kThickness * height;
    const double joint = kJoint * height;
    const double half = thickness / 2;
    const double width = kSevenSegmentDisplayWidth * height;
    // Centred in the room the layout gives, left to right whatever the language.
    double x = (this->width() - sizeHint().width()) / 2.0 + 1;
    const double top = (this->height() - height) / 2.0;
    for (const QChar character : text_) {
        if (character == QLatin1Char('.')) {
            // The point is centred in its narrow cell and rests on the digits' bottom edge.
            const double side = thickness * 1.1;
            painter.setBrush(colour_);
            painter.drawEllipse(
                QRectF(x + (kPointWidth * height - side) / 2, top + height - side, side, side));
            x += advance(character);
            continue;
        }
        if (paintUnit(painter, character, x, top)) {
            x += advance(character);
            continue;
        }
        // The corners lie on the bars' centre lines, half a thickness in, so the outer edges stay
        // within the digit.
        const double left = x + half;
        const double right = x + width - half;
        // Numbered in rows from the top, left before right; `ends` refers to these indexes.
        const std::array<QPointF, 6> corner = {
            QPointF(left, top + half),          QPointF(right, top + half),
            QPointF(left, top + height / 2),    QPointF(right, top + height / 2),
            QPointF(left, top + height - half), QPointF(right, top + height - half)};
        // a to g, as `segmentsOf` numbers them.
        const std::array<std::pair<int, int>, 7> ends = {
            {{0, 1}, {1, 3}, {3, 5}, {4, 5}, {2, 4}, {0, 2}, {2, 3}}};
        const int lit = segmentsOf(character);
        for (std::size_t segment = 0; segment < ends.size(); ++segment) {
            // For a minus, 0x40 has only bit 6 set, so the last pair, {2, 3}, is lit: the middle
            // bar.
            painter.setBrush((lit & (1 << segment)) != 0 ? colour_ : unlit);
            painter.drawPath(bar(corner[std::size_t(ends[segment].first)],
                                 corner[std::size_t(ends[segment].second)], thickness, joint));
        }
        x += advance(character);
    }
}

} // namespace halvoro
