/*
 * Shows an air conditioner's state with child widgets that are created once and then recoloured,
 * refilled, hidden and moved. `present()` takes in a state, sets the texts, inks and visibility
 * and then calls `place()`, which works out the geometry by hand, without a layout, from the
 * stored options and the current texts. `resizeEvent` runs `place()` again for a new size. Lengths
 * are given for a panel 250 wide and scaled to the square that `face()` finds, while `lcdSetLit`
 * switches a part between dark and faint.
 */
#include "ui/remote/ac/ACLCDView.h"

#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/remote/ac/ACGlyphs.h"
#include "ui/toolkit/controls/FittedLabel.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace halvoro {
namespace {

// The ink of the LCD: dark where lit, faint where not.
constexpr QColor kLcdInk{24, 27, 16};
// The same ink at an alpha of 56 out of 255, so the face shows through the unlit parts.
constexpr QColor kLcdFaintInk{24, 27, 16, 56};
constexpr QColor kLcdRoomInk{200, 200, 200};
// The texts' size and the unit's, before they shrink to their place.
constexpr int kLcdLabelSize = 80;
constexpr int kLcdUnitSize = 50;
// Between the middle band's parts.
constexpr qreal kLcdMiddleGap = 10;
// The panel's own size: the page's box.
constexpr qreal kLcdDesignSide = 250;
const QChar kLcdDegreeSign(0x00B0);

// A bold label of the panel, as large as its place lets it be, up to its size.
class LcdLabel final : public QWidget {
public:
    LcdLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}
    QString text() const { return text_; }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = this->font();
        font.setBold(true);
        font.setPixelSize(kLcdLabelSize);
        // Fitted at each paint to 90% of the widget's size, so a resize needs no separate step for
        // the font.
        painter.setFont(fontFittedTo(text_, font, QSizeF(size()) * 0.9));
        painter.setPen(colour_);
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QColor colour_ = kLcdFaintInk;
};

// A dark rounded card behind the room temperature.
class LcdRoomCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ACLCDView::kRoomCard);
        painter.drawRoundedRect(QRectF(rect()), width() * 0.08, width() * 0.08);
    }
};

// The part types share no base class with `setColour`, so each is tried in turn; `dynamic_cast` is
// used because `LcdLabel` has no `Q_OBJECT`, which `qobject_cast` needs. A part of another type
// gets the property but no colour.
void lcdSetLit(QWidget* part, bool lit) {
    part->setProperty("lit", lit);
    const QColor colour = lit ? kLcdInk : kLcdFaintInk;
    if (auto* glyph = dynamic_cast<ACGlyphView*>(part))
        glyph->setColour(colour);
    else if (auto* digits = dynamic_cast<SevenSegmentDisplay*>(part))
        digits->setColour(colour);
    else if (auto* text = dynamic_cast<LcdLabel*>(part))
        text->setColour(colour);
}

// The height of a seven-segment reading of `characters` cells that fits `box`, at most `cap`.
int lcdDigitHeightIn(const QSizeF& box, qreal cells, qreal cap) {
    // A cell is 0.68 of the height wide (SevenSegmentDisplay's digit and gap).
    const qreal byWidth = cells > 0 ? box.width() / (0.68 * cells) : cap;
    // The tightest of the three limits, cut to a whole number and never below 1. Two cells in a
    // box of 82.4 by 112.3 with a cap of 80 give 82.4 / 1.36 = 60.6, so 60. With no cells the
    // width sets no limit, which also avoids dividing by zero.
    return std::max(1, int(std::min({cap, byWidth, box.height() * 0.9})));
}

// Cells a reading takes, the degree sign half of one.
qreal lcdCellsOf(const QString& text) {
    // "24°c" counts as 1 + 1 + 0.5 + 1 = 3.5 cells.
    qreal cells = 0;
    for (const QChar character : text)
        cells += character == kLcdDegreeSign ? 0.5 : 1.0;
    return cells;
}

// `parts` of the given widths, `gap` apart, centred on `middle`; their tops at `top`, `height`
// high.
void lcdSpreadCentred(const std::vector<std::pair<QWidget*, qreal>>& parts, qreal gap, qreal middle,
                      qreal top, qreal height) {
    // There is one gap fewer than there are parts. `parts` must not be empty, as the unsigned size
    // would wrap round; the set temperature is in the caller's list in every state.
    qreal total = gap * qreal(parts.size() - 1);
    for (const auto& [part, width] : parts)
        total += width;
    qreal left = middle - total / 2;
    for (const auto& [part, width] : parts) {
        part->setGeometry(QRectF(left, top, width, height).toRect());
        // `left` stays fractional and only the rectangles are rounded, so the rounding errors do
        // not add up along the row.
        left += width + gap;
    }
}

// `parts` over the whole of `row`, each as wide as its weight's share.
void lcdSpreadOver(const std::vector<std::pair<QWidget*, qreal>>& parts, const QRectF& row) {
    qreal weights = 0;
    for (const auto& [part, weight] : parts)
        weights += weight;
    qreal left = row.left();
    for (const auto& [part, weight] : parts) {
        // The weights are relative. The mode band's add up to 1.6 + 4 × 1.0 + 1.4 = 7, so a glyph
        // gets a seventh of the row.
        const qreal width = row.width() * weight / weights;
        part->setGeometry(QRectF(left, row.top(), width, row.height()).toRect());
        left += width;
    }
}

} // namespace

ACLCDView::ACLCDView(ACFan fan, ACMode mode, std::int64_t temp, Options options, QWidget* parent)
    : QWidget(parent), fan_(fan), mode_(mode), temp_(temp), options_(options) {
    // The panel reads as a device's display, not as a line of the language.
    setLayoutDirection(Qt::LeftToRight);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask `heightForWidth()`, which answers with the width itself, so the panel asks
    // for a square.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    modeLabel_ = new LcdLabel(QStringLiteral("Mode"), this);
    // This order has to match `glyphModes` in `present()`, which pairs the two arrays by index.
    const ACGlyph glyphs[] = {ACGlyph::snowflake, ACGlyph::waterDrop, ACGlyph::circlingArrows,
                              ACGlyph::sun};
    for (std::size_t index = 0; index < modeGlyphs_.size(); ++index)
        modeGlyphs_[index] = new ACGlyphView(glyphs[index], kLcdFaintInk, this);
    modeAuto_ = new LcdLabel(QStringLiteral("Auto"), this);

    // The thermostat and the reading are children of the card, so hiding the card hides both, and
    // their positions count from its corner. The swing column holds its glyph and the unit in the
    // same way.
    roomCard_ = new LcdRoomCard(this);
    roomGlyph_ = new ACGlyphView(ACGlyph::thermostat, kLcdRoomInk, roomCard_);
    roomTemperature_ = new SevenSegmentDisplay(kLcdLabelSize, kLcdRoomInk, roomCard_);
    setTemperature_ = new SevenSegmentDisplay(kLcdLabelSize, kLcdInk, this);
    swingColumn_ = new QWidget(this);
    swingGlyph_ = new ACGlyphView(ACGlyph::swing, kLcdFaintInk, swingColumn_);
    unit_ = new SevenSegmentDisplay(kLcdUnitSize, kLcdInk, swingColumn_);

    fanLabel_ = new LcdLabel(QStringLiteral("Fan"), this);
    fanItems_[0] = new LcdLabel(QStringLiteral("Auto"), this);
    // Starts at 1 because item 0 is the word "Auto". The index is also the digit shown and the fan
    // value that lights the item.
    for (std::size_t index = 1; index < fanItems_.size(); ++index) {
        auto* digit = new SevenSegmentDisplay(kLcdLabelSize, kLcdFaintInk, this);
        digit->setText(QString::number(index));
        fanItems_[index] = digit;
    }
    // The two band labels are lit once here; `present()` does not touch them.
    lcdSetLit(modeLabel_, true);
    lcdSetLit(fanLabel_, true);
    // Needs all the parts to exist, since it sets texts, colours and places without checking for
    // null.
    present(fan, mode, temp, options);
}

void ACLCDView::present(ACFan fan, ACMode mode, std::int64_t temp, Options options) {
    fan_ = fan;
    mode_ = mode;
    temp_ = temp;
    options_ = options;
    // Cool, dry, fan and heat have glyphs; auto its word; unknown lights none.
    const ACMode glyphModes[] = {ACMode::cool, ACMode::dry, ACMode::fan, ACMode::heat};
    for (std::size_t index = 0; index < modeGlyphs_.size(); ++index)
        lcdSetLit(modeGlyphs_[index], glyphModes[index] == mode);
    lcdSetLit(modeAuto_, mode == ACMode::automatic);

    const bool fanMode = mode == ACMode::fan;
    roomCard_->setVisible(options.realTemp.has_value());
    if (options.realTemp)
        // No blank before the unit: a seven-segment blank shows as a faint 8.
        roomTemperature_->setText(QString::number(*options.realTemp) + kLcdDegreeSign +
                                  QStringLiteral("c"));
    // Off is tested first, so "OFF" also shows when the mode is fan.
    setTemperature_->setText(options.off ? QStringLiteral("OFF")
                             : fanMode   ? QString()
                                         : QString::number(temp));
    // Hides the unit as well, as it sits in this column.
    swingColumn_->setVisible(!options.off);
    lcdSetLit(swingGlyph_, options.swing);
    unit_->setText(fanMode ? QStringLiteral(" ") : QString(kLcdDegreeSign) + QStringLiteral("C"));

    // The fan's numeric value is used as the index, so `ACFan` has to number its values in the
    // order of `fanItems_`. A value beyond the array lights nothing.
    for (std::size_t index = 0; index < fanItems_.size(); ++index)
        lcdSetLit(fanItems_[index], static_cast<std::size_t>(fan) == index);
    // Comes after the texts and `options_` are set, because `place()` reads both to choose widths
    // and digit heights.
    place();
    update();
}

QRectF ACLCDView::face() const {
    const qreal side = std::min(width(), height());
    // The largest centred square: a widget of 300 by 250 gives a side of 250 starting at x = 25.
    return {(width() - side) / 2.0, (height() - side) / 2.0, side, side};
}

void ACLCDView::resizeEvent(QResizeEvent*) {
    place();
}

void ACLCDView::place() {
    const QRectF square = face();
    const qreal scale = square.width() / kLcdDesignSide;
    // A widget without any size yet is left alone; the resize that gives it one calls this again.
    if (scale <= 0) return;
    // At the design size this leaves 226 by 234, and so a band height of 46.8.
    const QRectF inner = square.adjusted(12 * scale, 8 * scale, -12 * scale, -8 * scale);
    // Bands of 1 : 3 : 1.
    const qreal band = inner.height() / 5;
    const QRectF modeBand(inner.left(), inner.top(), inner.width(), band);
    const QRectF middleBand(inner.left(), inner.top() + band, inner.width(), band * 3);
    const QRectF fanBand(inner.left(), inner.top() + band * 4, inner.width(), band);

    std::vector<std::pair<QWidget*, qreal>> modeParts{{modeLabel_, 1.6}};
    for (ACGlyphView* glyph : modeGlyphs_)
        modeParts.emplace_back(glyph, 1.0);
    modeParts.emplace_back(modeAuto_, 1.4);
    lcdSpreadOver(modeParts, modeBand.adjusted(0, band * 0.15, 0, -band * 0.15));

    std::vector<std::pair<QWidget*, qreal>> fanParts{{fanLabel_, 1.4}};
    for (QWidget* item : fanItems_)
        fanParts.emplace_back(item, item == fanItems_[0] ? 1.4 : 1.0);
    lcdSpreadOver(fanParts, fanBand.adjusted(0, band * 0.15, 0, -band * 0.15));
    for (std::size_t index = 1; index < fanItems_.size(); ++index) {
        // Items 1 to 3 were created as seven-segment displays, so the static cast holds. Their
        // size is read here, hence only after `lcdSpreadOver` has set it.
        auto* digit = static_cast<SevenSegmentDisplay*>(fanItems_[index]);
        digit->setDigitHeight(
            lcdDigitHeightIn(QSizeF(digit->size()) * 0.8, 1, kLcdLabelSize * scale));
    }

    // The room card and the set temperature twice as wide as the swing column.
    const qreal gap = kLcdMiddleGap * scale;
    // Five shares, 2 + 2 + 1, and two gaps: (226 - 20) / 5 = 41.2 at the design size. A hidden
    // part does not widen the others; those left are centred instead.
    const qreal unitWidth = (inner.width() - 2 * gap) / 5;
    const qreal height = middleBand.height() * 0.8;
    const qreal top = middleBand.top() + (middleBand.height() - height) / 2;
    std::vector<std::pair<QWidget*, qreal>> middle;
    // The options are asked rather than the widgets' `isVisible()`, which is false as long as the
    // panel itself has not been shown.
    if (options_.realTemp) middle.emplace_back(roomCard_, 2 * unitWidth);
    middle.emplace_back(setTemperature_, 2 * unitWidth);
    if (!options_.off) middle.emplace_back(swingColumn_, unitWidth);
    lcdSpreadCentred(middle, gap, middleBand.center().x(), top, height);

    const QString temperature = setTemperature_->text();
    // Counting at least two cells keeps a single digit as high as a pair: "9" and "24" both come
    // to 60 at the design size. "OFF" takes three cells and shrinks to 40.
    setTemperature_->setDigitHeight(lcdDigitHeightIn(QSizeF(2 * unitWidth, height),
                                                     std::max<qreal>(2, lcdCellsOf(temperature)),
                                                     kLcdLabelSize * scale));
    // The swing glyph over the unit.
    const qreal half = height / 2;
    swingGlyph_->setGeometry(QRectF(0, half * 0.1, unitWidth, half * 0.8).toRect());
    unit_->setGeometry(QRectF(0, half, unitWidth, half).toRect());
    // 1.5 cells is the width of "°C". Being fixed, it keeps the height the same when fan mode
    // replaces the text with a blank.
    unit_->setDigitHeight(lcdDigitHeightIn(QSizeF(unitWidth, half), 1.5, kLcdUnitSize * scale));

    // The thermostat over the room temperature.
    const QSizeF card(2 * unitWidth, height);
    roomGlyph_->setGeometry(
        QRectF(0, card.height() * 0.06, card.width(), card.height() * 0.4).toRect());
    roomTemperature_->setGeometry(
        QRectF(0, card.height() * 0.5, card.width(), card.height() * 0.44).toRect());
    roomTemperature_->setDigitHeight(
        lcdDigitHeightIn(QSizeF(card.width() * 0.9, card.height() * 0.4),
                         lcdCellsOf(roomTemperature_->text()), kLcdLabelSize * scale));
}

// Paints only the rounded face; the parts are child widgets and appear on top of it.
void ACLCDView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFace);
    const QRectF square = face();
    // The corners grow with the panel: 15 at a side of 250, 30 at 500.
    const qreal radius = kRadius * square.width() / kLcdDesignSide;
    painter.drawRoundedRect(square, radius, radius);
}

} // namespace halvoro
