/*
 * Edits the red, green and blue of a colour on three styled sliders and reports the user's changes
 * as signals. Position in `sliders_` ties everything together: the track colours, the `Channel`
 * values and the channels read in setColor() all follow the same order. A drag sends `moved` for
 * each new value and `released` once at its end, while a change without a drag sends both at once.
 */
#include "ui/toolkit/pickers/RgbSliders.h"

#include "ui/shell/ThemeManager.h"

#include <QSlider>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kTrack = 6;
constexpr int kThumb = 20;

// The part beyond the thumb is the channel's colour faded, so that each slider shows its
// channel at 0 too (a black colour leaves no active track to tell them apart).
constexpr int kInactiveAlpha = 61;

// Each arg() fills the lowest-numbered marker left, so the calls must follow the order %1 to %7
// even though %7 stands first in the text. The negative margin lets the thumb stand out over the
// thin groove: (20 - 6) / 2 = 7 pixels above and below, 7 + 6 + 7 = 20.
QString sliderStyle(const QColor& active) {
    QColor inactive = active;
    inactive.setAlpha(kInactiveAlpha);
    return QStringLiteral(
               "QSlider::groove:horizontal { height: %1px; border-radius: %2px; "
               "background: %7; }"
               "QSlider::sub-page:horizontal { height: %1px; border-radius: %2px; "
               "background: %3; }"
               "QSlider::handle:horizontal { width: %4px; height: %4px; margin: -%5px 0; "
               "border-radius: %6px; background: white; border: 1px solid #9E9E9E; }")
        .arg(kTrack)
        .arg(kTrack / 2)
        .arg(active.name())
        .arg(kThumb)
        .arg((kThumb - kTrack) / 2)
        .arg(kThumb / 2)
        .arg(cssColor(inactive));
}

} // namespace

RgbSliders::RgbSliders(const QColor& initial, QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QColor tracks[] = {Qt::red, Qt::green, Qt::blue};
    for (std::size_t index = 0; index < sliders_.size(); ++index) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setLayoutDirection(Qt::LeftToRight);
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setMinimumHeight(kThumb + 4);
        slider->setStyleSheet(sliderStyle(tracks[index]));
        const auto channel = Channel(index);
        connect(slider, &QSlider::valueChanged, this, [this, channel, slider](int value) {
            Q_EMIT moved(channel, value);
            // A press on the track or a key moves it without a drag to end.
            if (!slider->isSliderDown()) Q_EMIT released(channel, value);
        });
        // Ends a drag, whose value changes sent only `moved` because the slider was still down.
        connect(slider, &QSlider::sliderReleased, this,
                [this, channel, slider] { Q_EMIT released(channel, slider->value()); });
        sliders_[index] = slider;
        column->addWidget(slider);
    }
    // Comes last because setColor() goes through the whole array, which must be filled by then.
    setColor(initial);
}

void RgbSliders::setColor(const QColor& color) {
    const int channels[] = {color.red(), color.green(), color.blue()};
    for (std::size_t index = 0; index < sliders_.size(); ++index) {
        QSlider* slider = sliders_[index];
        if (slider->isSliderDown()) continue;
        // Without the blocker, setting a colour from code would send `moved` and `released` as if
        // the user had done it.
        const QSignalBlocker quiet(slider);
        slider->setValue(channels[index]);
    }
}

// Works on its own copy of `base`: with the sliders at 255, 0, 0 and a base of alpha 128, the
// result is red at alpha 128.
QColor RgbSliders::applied(QColor base) const {
    base.setRgb(sliders_[Red]->value(), sliders_[Green]->value(), sliders_[Blue]->value(),
                base.alpha());
    return base;
}

} // namespace halvoro
