/*
 * Lets the user choose a colour by dragging round a hue ring and along a lightness slider, with a
 * disc previewing the result. The ring and the slider each keep their own thumb position and
 * report changes through a callback to the picker, which holds the hue and lightness that make up
 * the colour. Every such change passes through onColorChanged, which updates the slider's ramp and
 * the disc before telling the outside. Both controls share the same drag threshold, thumb painting
 * and press animation.
 */
#include "ui/toolkit/pickers/CircleColorPicker.h"

#include "ui/toolkit/pickers/HslColor.h"

#include <QApplication>
#include <QConicalGradient>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <numbers>

namespace halvoro {

namespace {

constexpr double kRingMargin = 14;

QColor pureHue(double degrees) {
    return colorFromHsl({degrees, 1, 0.5});
}

// Manhattan distance: with a start distance of 10, a move of (6, 4) counts as a drag and (5, 4)
// does not.
bool movedFarEnough(const QPointF& from, const QPointF& to) {
    return (to - from).manhattanLength() >= QApplication::startDragDistance();
}

// The disc in the middle: the current colour, outlined in its darker shade.
class ColorPreview : public QWidget {
public:
    // Takes a function instead of a colour, so each repaint reads the current value; the owner
    // only has to call update().
    ColorPreview(std::function<QColor()> color, QWidget* parent)
        : QWidget(parent), color_(std::move(color)) {
        // Drags over the disc turn the ring beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = color_();
        painter.setBrush(color);
        painter.setPen(QPen(darkened(color), 3));
        // Inset by half the 3 wide pen, which is centred on the outline and would otherwise be
        // clipped at the widget's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }

private:
    std::function<QColor()> color_;
};

} // namespace

// Scales about the centre of `box` and uses only its width: a box 40 wide at scale 0.9 gives a
// disc of 36.
void paintThumb(QPainter& painter, const QRectF& box, const QColor& color, double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = box.center();
    const double side = box.width() * scale;
    const QRectF disc(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.setPen(Qt::NoPen);
    // Shadow: black at alpha 16, spread 4, blur 4.
    for (int i = 0; i < 4; ++i) {
        // Four discs of alpha 8, reaching 4, 3, 2 and 1 beyond the thumb, overlap so that the
        // shadow is darkest next to it and fades outwards.
        painter.setBrush(QColor(0, 0, 0, 16 / 2));
        painter.drawEllipse(disc.adjusted(-4 + i, -4 + i, 4 - i, 4 - i));
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    painter.setBrush(color);
    // The inset of 3 leaves the white disc visible as a rim.
    painter.drawEllipse(disc.adjusted(3, 3, -3, -3));
    painter.restore();
}

ThumbPress::ThumbPress(QWidget* owner) : owner_(owner) {}

void ThumbPress::press() {
    animateTo(0.9);
}
void ThumbPress::release() {
    animateTo(1.0);
}

// Starts from the current scale, so a release before the shrinking has finished grows back from
// where it got to, without a jump. The lambda uses `this`, so the object must live as long as its
// owner; the pickers hold it as a member.
void ThumbPress::animateTo(double target) {
    auto* animation = new QVariantAnimation(owner_);
    animation->setStartValue(scale_);
    animation->setEndValue(target);
    animation->setDuration(50);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner_,
                     [this](const QVariant& value) {
                         scale_ = value.toDouble();
                         owner_->update();
                     });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The starting hue is clamped, not wrapped: 400 degrees becomes a full turn, not 40.
HuePicker::HuePicker(QSize box, double strokeWidth, double thumbSize, double initialHueDegrees,
                     std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent), strokeWidth_(strokeWidth), thumbSize_(thumbSize),
      radians_(std::clamp(initialHueDegrees * std::numbers::pi / 180, 0.0, 2 * std::numbers::pi)),
      onChanged_(std::move(onChanged)), press_(this) {
    setFixedSize(box);
}

double HuePicker::radius() const {
    return std::min(width(), height()) / 2.0 - 18;
}

// The offset is used as the top left corner of the thumb's square, not its centre.
QRectF HuePicker::thumbRect() const {
    return {radiansToOffset(radians_, radius()), QSizeF(thumbSize_, thumbSize_)};
}

void HuePicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double painted = std::min(width(), height()) - 2 * kRingMargin;
    // The pen is two strokes wide and centred on this radius, so the ring's outer edge stays
    // kRingMargin inside the box. In a box of 280 with a stroke of 24, the radius is 102 and the
    // band runs from 78 to 126.
    const double ringRadius = painted / 2 - strokeWidth_;
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Qt sweeps counter-clockwise; the ring's hue grows clockwise on the screen.
    QConicalGradient sweep(centre, 0);
    // Reversing the stops turns the sweep clockwise: hue 60 sits at 5/6, which is 300 degrees
    // counter-clockwise or 60 clockwise. Hues 0 and 360 are the same red, so the ends meet without
    // a seam.
    for (int k = 0; k <= 6; ++k)
        sweep.setColorAt(1.0 - k / 6.0, pureHue(k * 60.0));
    painter.setPen(QPen(QBrush(sweep), 2 * strokeWidth_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, ringRadius, ringRadius);
    paintThumb(painter, thumbRect(), pureHue(radians_ * 180 / std::numbers::pi), press_.scale());
}

void HuePicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position();
}

// Nothing changes until the pointer has travelled the drag distance, so a plain click leaves the
// hue alone. Once dragging, each move counts, even back near the starting point.
void HuePicker::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return;
    if (!dragging_) {
        if (!movedFarEnough(*pressedAt_, event->position())) return;
        dragging_ = true;
        press_.press();
    }
    updatePosition(event->position());
}

void HuePicker::mouseReleaseEvent(QMouseEvent*) {
    if (dragging_) press_.release();
    dragging_ = false;
    pressedAt_.reset();
}

// The callback is called without a check, so a HuePicker must be given one. It receives radians,
// although the constructor takes degrees.
void HuePicker::updatePosition(const QPointF& point) {
    radians_ = ringAngleAt(point, size());
    update();
    onChanged_(radians_);
}

LightnessSlider::LightnessSlider(int width, double initialLightness,
                                 std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent), lightness_(std::clamp(initialLightness, 0.0, 1.0)),
      onChanged_(std::move(onChanged)), press_(this) {
    setFixedSize(width, static_cast<int>(kThumbSize));
}

// Repaints without calling onChanged_, so the picker can pass a new hue here without setting off
// another round of changes.
void LightnessSlider::setHue(double degrees) {
    hue_ = degrees;
    update();
}

QRectF LightnessSlider::trackRect() const {
    const double margin = kThumbSize / 3;
    return {margin, (height() - 12) / 2.0, width() - 2 * margin, 12};
}

// The travel is the width less one thumb, so the thumb touches the left edge at 0 and the right
// edge at 1 without leaving the widget.
QRectF LightnessSlider::thumbRect() const {
    return {(width() - kThumbSize) * lightness_, 0, kThumbSize, kThumbSize};
}

void LightnessSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    QLinearGradient ramp(track.topLeft(), track.topRight());
    ramp.setColorAt(0, colorFromHsl({hue_, 1, 0}));
    ramp.setColorAt(0.4, colorFromHsl({hue_, 1, 0.5}));
    // The ramp ends in a pale tint at 0.9, while the thumb shows the real lightness and turns
    // white at 1.
    ramp.setColorAt(1, colorFromHsl({hue_, 1, 0.9}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ramp);
    painter.drawRoundedRect(track, 6, 6);
    paintThumb(painter, thumbRect(), colorFromHsl({hue_, 1, lightness_}), press_.scale());
}

void LightnessSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position();
}

void LightnessSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return;
    if (!dragging_) {
        if (!movedFarEnough(*pressedAt_, event->position())) return;
        dragging_ = true;
        press_.press();
    }
    setFromPointer(event->position().x());
}

void LightnessSlider::mouseReleaseEvent(QMouseEvent*) {
    if (dragging_) press_.release();
    dragging_ = false;
    pressedAt_.reset();
}

// Measured over the whole width, not the track: x = 70 in a width of 280 gives 0.25. A drag past
// either end is clamped.
void LightnessSlider::setFromPointer(double x) {
    lightness_ = std::clamp(x / width(), 0.0, 1.0);
    update();
    onChanged_(lightness_);
}

// initialHue() and initialLightness() read options_, so it must stay declared ahead of hue_ and
// lightness_.
CircleColorPicker::CircleColorPicker(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), hue_(initialHue()),
      lightness_(initialLightness()) {
    // A colour wheel reads the same in every language.
    setLayoutDirection(Qt::LeftToRight);
    const QSize box = options_.size;
    setFixedSize(box.width(), box.height() + 70);
    // The callback reaches slider_ and preview_, which do not exist yet; that works because the
    // ring calls it only from a drag, not while being built.
    ring_ = new HuePicker(
        box, options_.strokeWidth, options_.thumbSize, hue_,
        [this](double radians) { setHue(radians * 180 / std::numbers::pi); }, this);
    ring_->move(0, 35);
    preview_ = new ColorPreview([this] { return color(); }, this);
    // A box of 280 gives a disc of 180; a box side of 100 or less gives 0 rather than a negative
    // size.
    const QSize disc(std::max(0, box.width() - 100), std::max(0, box.height() - 100));
    preview_->setFixedSize(disc);
    preview_->move((box.width() - disc.width()) / 2, 40 + 25);
    slider_ = new LightnessSlider(
        box.width(), lightness_, [this](double lightness) { setLightness(lightness); }, this);
    // For a box of 280 the slider starts at 295, while the ring's square runs from 35 to 315.
    // Being created later, the slider lies on top and takes the presses where they overlap.
    slider_->move(0, 40 + 25 + disc.height() + 50);
    slider_->setHue(hue_);
}

double CircleColorPicker::initialHue() const {
    return hslOf(options_.initialColor).hue;
}

double CircleColorPicker::initialLightness() const {
    return hslOf(options_.initialColor).lightness;
}

// Saturation is fixed at 1, so a muted initialColor keeps only its hue and lightness, and this can
// differ from it before any drag.
QColor CircleColorPicker::color() const {
    return colorFromHsl({hue_, 1, lightness_});
}

void CircleColorPicker::setHue(double degrees) {
    hue_ = std::clamp(degrees, 0.0, 360.0);
    onColorChanged();
}

void CircleColorPicker::setLightness(double lightness) {
    lightness_ = std::clamp(lightness, 0.0, 1.0);
    onColorChanged();
}

QSize CircleColorPicker::sizeHint() const {
    return {options_.size.width(), options_.size.height() + 70};
}

// The picker's own parts are updated before the callback runs, so a handler that looks at the
// picker finds it consistent with the colour it was given.
void CircleColorPicker::onColorChanged() {
    slider_->setHue(hue_);
    preview_->update();
    if (options_.onChanged) options_.onChanged(color());
}

} // namespace halvoro
