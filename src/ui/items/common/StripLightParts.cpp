/*
 * Builds the controls that strip light dialogs share: the face with its picture and sliders, and
 * rows that each show and change one setting. A row keeps a share of the light and reads its
 * fields when its look or picker is asked for, so it follows the latest values without storing
 * them. A choice leaves through the caller's `send` as a `StripConfigChange` with just that
 * setting filled; the face calls the light's own `onClick` and `sendOnOffCommand` instead. Nothing
 * here assigns the light's fields: the face shows new ones once its owner calls `redraw()` and
 * `takeColour()`.
 */
#include "ui/items/common/StripLightParts.h"

#include "core/model/time/Time.h"
#include "ui/items/common/ItemColor.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/TappableView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace halvoro {
namespace {

constexpr int kStripPictureWidth = 150;
constexpr int kStripPictureMargin = 30;
constexpr int kStripHeaderIcon = 24;
constexpr int kStripSwatch = 35;

// Made without a parent; the layout it is added to gives it one. Both 0 and `max` can be chosen.
QSlider* stripSlider(int max) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, max);
    // The sliders run from left to right in every language.
    slider->setLayoutDirection(Qt::LeftToRight);
    slider->setInvertedAppearance(false);
    return slider;
}

// A duration row: its picture, the duration as text, and a picker of `units` that sends its
// result through `send`.
ItemRow* stripDurationRow(const std::shared_ptr<StripLight>& light, ImagesList picture,
                          std::int64_t StripLight::*field, PersianTimePickerDialog::Options units,
                          std::function<void(std::int64_t ms)> send,
                          const ItemDialogContext& context) {
    // `field` points to a member of the light, so one body serves different durations, each in
    // milliseconds. The look captures the language by reference, so what `context.language` refers
    // to must outlive the row; the press handler copies the context.
    return new ItemRow(
        {.look =
             [light, picture, field, &language = context.language] {
                 return ItemRow::Look{picture, durationText((*light).*field, language), false};
             },
         .onPressed =
             [light, field, units, send, context](QWidget* from) {
                 // The picker gets a `Time` made afresh from the field at each press, so it opens
                 // on the current duration and edits an object apart from the light.
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [send](Time& picked) { send(picked.convertToMilliseconds()); },
                                std::make_shared<Time>(TimeParts{.milliseconds = (*light).*field}),
                                units, AppLocalizations(context.language)),
                            context.theme);
             }},
        context.theme);
}

} // namespace

// `brightness_`, `brightnessText_` and `colour_` stay null or empty unless their kind of slider
// was asked for, and the other methods rely on that.
StripLightFace::StripLightFace(Parts parts, const ItemDialogContext& context)
    : light_(std::move(parts.light)) {
    // `parts.light` has already been moved into `light_`, so the copy for the handlers must come
    // from there.
    const auto light = light_;
    auto* column = new QVBoxLayout(this);
    parts.picture->setFixedSize(kStripPictureWidth, kStripPictureWidth);
    picture_ = new TappableView(parts.picture, kStripPictureMargin);
    // A picture of 150 with 30 on each side makes a tap area 210 square. The fixed policy replaces
    // the expanding one the button gives itself, which would let it grow with the dialog.
    picture_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(picture_, &TappableView::clicked, this, [light] { light->onClick(); });
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    // The face keeps no pointer to the note, so whoever passed it in has to show it.
    if (parts.note) {
        parts.note->setWordWrap(true);
        parts.note->setAlignment(Qt::AlignCenter);
        parts.note->setStyleSheet(
            QStringLiteral("color: %1; font-size: 14px;").arg(context.theme.textColor.name()));
        parts.note->hide();
        column->addWidget(parts.note);
    }
    if (parts.sliders == Sliders::brightness) {
        brightness_ = stripSlider(100);
        brightnessText_ = new QLabel;
        brightnessText_->setAlignment(Qt::AlignCenter);
        brightnessText_->setStyleSheet(
            QStringLiteral("color: %1; font-size: 18px;").arg(context.theme.textColor.name()));
        column->addWidget(brightnessText_);
        column->addWidget(brightness_);
        // `sliderMoved` comes only while the slider is held down, and `redraw()` leaves a held
        // slider alone, so showing a report does not run this handler.
        connect(brightness_, &QSlider::sliderMoved, this,
                [this, moved = std::move(parts.onBrightnessMoved)](int value) {
                    brightnessText_->setText(QString::number(value));
                    if (moved) moved(value);
                });
        connect(brightness_, &QSlider::sliderReleased, this,
                [this] { light_->sendOnOffCommand({.br = brightness_->value()}); });
    } else if (parts.sliders == Sliders::colour) {
        // The order red, green, blue matters: `channel` picks the part of the colour to change,
        // and `takeColour()` fills the sliders by the same index.
        for (int channel = 0; channel < 3; ++channel) {
            auto* slider = stripSlider(255);
            column->addWidget(slider);
            colour_.push_back(slider);
            connect(slider, &QSlider::sliderReleased, this, [light, slider, channel] {
                // The other two channels come from the light, not from their sliders: with the
                // light at 10, 20, 30, letting go of green at 200 sends 10, 200, 30. The slider
                // ends at 255, so the cast to eight bits loses nothing.
                Color colour = light->color;
                const auto value = std::uint8_t(slider->value());
                (channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b) = value;
                light->sendOnOffCommand({.st = 1, .color = colour});
            });
        }
    }
    // Takes up the spare height, so the controls stay together at the top.
    column->addStretch();
}

// Works for each kind of face: the label exists whenever `brightness_` does, and the loop does
// nothing without colour sliders. The picture and the note are left as they are.
void StripLightFace::setSlidersShown(bool shown) {
    if (brightness_) {
        brightness_->setVisible(shown);
        brightnessText_->setVisible(shown);
    }
    for (QSlider* slider : colour_)
        slider->setVisible(shown);
}

// Setting a slider that is not held emits neither `sliderMoved` nor `sliderReleased`, so taking a
// colour sends nothing back to the light. Without colour sliders this does nothing.
void StripLightFace::takeColour() {
    const Color colour = light_->color;
    const std::array<int, 3> channels{colour.r, colour.g, colour.b};
    for (std::size_t index = 0; index < colour_.size(); ++index)
        if (!colour_[index]->isSliderDown()) colour_[index]->setValue(channels[index]);
}

void StripLightFace::redraw() {
    // A held slider keeps its place and its number, so a report cannot pull it from under the
    // user. Otherwise a reported 120 puts the slider at 100 while the text says 120.
    if (brightness_ && !brightness_->isSliderDown()) {
        brightness_->setValue(int(std::min<std::int64_t>(light_->br, 100)));
        brightnessText_->setText(QString::number(light_->br));
    }
    // The view is updated rather than the button around it, which paints nothing of its own.
    picture_->view()->update();
}

// Returned without a parent, so the caller must place it in a layout or give it one.
QToolButton* stripHeaderButton(const QIcon& icon) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(kStripHeaderIcon, kStripHeaderIcon));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The new state is worked out from `sensorState` at the moment of the tap: 1 sends 0, and any
// other value sends 1. The picture changes only when the light's own field has changed and the
// look is asked for again.
ItemRow* smartControlRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                         const ItemDialogContext& context) {
    return new ItemRow(
        {.look =
             [light, &language = context.language] {
                 return ItemRow::Look{
                     light->sensorState == 1 ? ImagesList::Checked : ImagesList::Cancel,
                     textIn(language, "کنترل هوشمند", "Smart control", "Smart control"), false};
             },
         .onPressed = [light,
                       send](QWidget*) { send({.sensorState = light->sensorState == 1 ? 0 : 1}); }},
        context.theme);
}

ItemRow* effectRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                   const ItemDialogContext& context) {
    return new ItemRow(
        {.look =
             [light] {
                 return ItemRow::Look{ImagesList::Effect,
                                      QString::fromStdString(lightEffectTitle(light->effect)),
                                      false};
             },
         .onPressed =
             [light, send, context](QWidget* from) {
                 std::vector<LightEffect> effects;
                 // The count comes from the light, so it is bounded before its indices are cast to
                 // `LightEffect`. A negative count gives an empty list, and one above
                 // `lightEffectCount` stops there; otherwise 3 offers the values 0, 1 and 2.
                 const auto count =
                     std::clamp<std::int64_t>(light->effectsCount, 0, lightEffectCount);
                 for (int index = 0; index < count; ++index)
                     effects.push_back(LightEffect(index));
                 openDialog(
                     from,
                     new PickerDialog<LightEffect>(
                         textIn(context.language, "انتخاب افکت", "Select Effect", "Select Effect"),
                         std::move(effects),
                         [](const LightEffect& effect) {
                             return QString::fromStdString(lightEffectTitle(effect));
                         },
                         [send](const LightEffect& effect) { send({.effect = effect}); }),
                     context.theme);
             }},
        context.theme);
}

ItemRow* stepDelayRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                      const ItemDialogContext& context) {
    return stripDurationRow(
        light, ImagesList::StairSpeed, &StripLight::stepDelay,
        {.hasHour = false, .hasMinutes = true, .hasSecond = true, .hasMilliSecond = true},
        [send](std::int64_t ms) { send({.stepDelay = ms}); }, context);
}

ItemRow* timeoutRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                    const ItemDialogContext& context) {
    // The chosen time is sent as picked, with no lower limit applied here; the row shows whatever
    // `timeout` the light then holds.
    return stripDurationRow(
        light, ImagesList::Clock, &StripLight::timeout,
        {.hasHour = true, .hasMinutes = true, .hasSecond = true},
        // The light raises a time-out below its shortest.
        [send](std::int64_t ms) { send({.timeout = ms}); }, context);
}

ItemRow* deactivationRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                         const ItemDialogContext& context) {
    // The light's field is `deactiveTime`, while the change calls the same setting `deactive`.
    return stripDurationRow(
        light, ImagesList::Invisible, &StripLight::deactiveTime,
        {.hasHour = false, .hasMinutes = false, .hasSecond = true},
        [send](std::int64_t ms) { send({.deactive = ms}); }, context);
}

ItemRow* presenceRow(const std::shared_ptr<StripLight>& light, bool presence, bool inPercent,
                     SendStripConfig send, const ItemDialogContext& context) {
    const ImagesList picture = presence ? ImagesList::MotionOn : ImagesList::MotionOff;
    // `level` and `colour` are functions, not values, so the look, the swatch and the pickers read
    // the light anew each time they call them.
    const auto level = [light, presence] { return presence ? light->onBr : light->offBr; };
    const auto colour = [light, presence] {
        return qColorOf(presence ? light->onColor : light->offColor);
    };
    // Stays null for a percentage, which leaves the row without a trailing widget.
    QWidget* swatch = nullptr;
    if (!inPercent) {
        auto* card = new ColorSwatch(colour, context.theme.textColor36, 8);
        card->setFixedSize(kStripSwatch, kStripSwatch);
        swatch = card;
    }
    return new ItemRow(
        {.look =
             [picture, level, inPercent] {
                 // With a colour the text stays empty, because the swatch shows the value.
                 return ItemRow::Look{picture, inPercent ? percentText(level()) : QString(), false};
             },
         .onPressed =
             [presence, inPercent, level, colour, send, context](QWidget* from) {
                 if (inPercent) {
                     const auto onSelect = [send, presence](int chosen) {
                         // The conditional picks which member to assign, so the change carries
                         // either the presence or the absence level and leaves the other unset.
                         StripConfigChange change;
                         (presence ? change.onBr : change.offBr) = chosen;
                         send(change);
                     };
                     openDialog(from,
                                new SliderPickerDialog(
                                    {.onSelect = onSelect,
                                     .title = presence ? presenceBrightnessTitle(context)
                                                       : absenceBrightnessTitle(context),
                                     .value = int(level()),
                                     .min = 0,
                                     .max = 100},
                                    AppLocalizations(context.language)),
                                context.theme);
                     // Without this return the colour picker would open as well.
                     return;
                 }
                 const auto onSelect = [send, presence](const QColor& chosen) {
                     StripConfigChange change;
                     (presence ? change.onColor : change.offColor) = colorOf(chosen);
                     send(change);
                 };
                 openDialog(
                     from,
                     new ColorPickerDialog(colour(), onSelect, AppLocalizations(context.language)),
                     context.theme);
             },
         .trailing = swatch},
        context.theme);
}

} // namespace halvoro
