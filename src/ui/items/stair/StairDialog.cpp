#include "ui/items/stair/StairDialog.h"

#include "core/model/items/stair/Stair.h"
#include "core/model/time/Time.h"
#include "ui/items/common/ItemColor.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/stair/StairView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kStairPictureWidth = 150;
constexpr int kStairPictureMargin = 30;
constexpr int kStairHeaderIcon = 24;
constexpr int kStairSwatch = 35;

// The light's picture with its margin; a click anywhere on it switches the light.
class StairSwitchArea : public QWidget {
public:
    StairSwitchArea(const Stair& stair, std::function<void()> onClick)
        : onClick_(std::move(onClick)) {
        auto* view = new StairView(stair);
        view->setFixedSize(kStairPictureWidth, kStairPictureWidth);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kStairPictureMargin, kStairPictureMargin, kStairPictureMargin,
                                   kStairPictureMargin);
        layout->addWidget(view, 0, Qt::AlignCenter);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

QSlider* stairSlider(int max) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, max);
    // The sliders run from left to right in every language.
    slider->setLayoutDirection(Qt::LeftToRight);
    slider->setInvertedAppearance(false);
    return slider;
}

bool hasBrightness(StairType type) {
    return type == StairType::dim || type == StairType::single;
}

QToolButton* stairHeaderButton(const QIcon& icon) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(kStairHeaderIcon, kStairHeaderIcon));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A duration row: its picture, the duration as text, and a picker of `units` that sends its
// result through `send`.
ItemRow* stairDurationRow(const std::shared_ptr<Stair>& stair, ImagesList picture,
                          std::int64_t StripLight::*field, PersianTimePickerDialog::Options units,
                          std::function<void(std::int64_t ms)> send,
                          const ItemDialogContext& context) {
    return new ItemRow(
        {.look =
             [stair, picture, field, &language = context.language] {
                 return ItemRow::Look{picture, durationText((*stair).*field, language), false};
             },
         .onPressed =
             [stair, field, units, send, context](QWidget* from) {
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [send](Time& picked) { send(picked.convertToMilliseconds()); },
                                std::make_shared<Time>(TimeParts{.milliseconds = (*stair).*field}),
                                units, AppLocalizations(context.language)),
                            context.theme);
             }},
        context.theme);
}

// A presence or absence row: the brightness in percent for a dim or single light, a swatch of
// the colour otherwise.
ItemRow* stairPresenceRow(const std::shared_ptr<Stair>& stair, bool presence,
                          const ItemDialogContext& context) {
    const ImagesList picture = presence ? ImagesList::MotionOn : ImagesList::MotionOff;
    const auto level = [stair, presence] { return presence ? stair->onBr : stair->offBr; };
    const auto colour = [stair, presence] {
        return qColorOf(presence ? stair->onColor : stair->offColor);
    };
    QWidget* swatch = nullptr;
    if (!hasBrightness(stair->type)) {
        auto* card = new ColorSwatch(colour, context.theme.textColor36, 8);
        card->setFixedSize(kStairSwatch, kStairSwatch);
        swatch = card;
    }
    return new ItemRow(
        {.look =
             [stair, picture, level] {
                 return ItemRow::Look{
                     picture, hasBrightness(stair->type) ? percentText(level()) : QString(), false};
             },
         .onPressed =
             [stair, presence, level, colour, context](QWidget* from) {
                 if (hasBrightness(stair->type)) {
                     const auto onSelect = [stair, presence](int chosen) {
                         StripConfigChange change;
                         (presence ? change.onBr : change.offBr) = chosen;
                         stair->sendConfigOutputCommand(change);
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
                     return;
                 }
                 const auto onSelect = [stair, presence](const QColor& chosen) {
                     StripConfigChange change;
                     (presence ? change.onColor : change.offColor) = colorOf(chosen);
                     stair->sendConfigOutputCommand(change);
                 };
                 openDialog(
                     from,
                     new ColorPickerDialog(colour(), onSelect, AppLocalizations(context.language)),
                     context.theme);
             },
         .trailing = swatch},
        context.theme);
}

} // namespace

struct StairDialog::Controls {
    QWidget* main;
    QWidget* picture;
    QSlider* brightness = nullptr;
    QLabel* brightnessText = nullptr;
    std::vector<QSlider*> colour;
    std::vector<ItemRow*> rows;
    QList<ItemDialogPage*> pages;
    QToolButton* settings;
    QList<QWidget*> leftBar;
};

StairDialog::StairDialog(Parts parts, const ItemDialogContext& context)
    : StairDialog(parts, context, makeControls(parts, context)) {}

StairDialog::Controls StairDialog::makeControls(const Parts& parts,
                                                const ItemDialogContext& context) {
    const auto stair = parts.stair;
    Controls controls{};
    controls.main = new QWidget;
    auto* column = new QVBoxLayout(controls.main);
    controls.picture = new StairSwitchArea(*stair, [stair] { stair->onClick(); });
    column->addWidget(controls.picture, 0, Qt::AlignHCenter);
    if (hasBrightness(stair->type)) {
        controls.brightness = stairSlider(100);
        controls.brightnessText = new QLabel;
        controls.brightnessText->setAlignment(Qt::AlignCenter);
        controls.brightnessText->setStyleSheet(
            QStringLiteral("color: %1; font-size: 18px;").arg(context.theme.textColor.name()));
        column->addWidget(controls.brightnessText);
        column->addWidget(controls.brightness);
        QObject::connect(controls.brightness, &QSlider::sliderMoved, controls.brightnessText,
                         [label = controls.brightnessText](int value) {
                             label->setText(QString::number(value));
                         });
        QObject::connect(controls.brightness, &QSlider::sliderReleased, controls.brightness,
                         [stair, slider = controls.brightness] {
                             stair->sendOnOffCommand({.br = slider->value()});
                         });
    } else if (stair->type == StairType::rgb) {
        for (int channel = 0; channel < 3; ++channel) {
            auto* slider = stairSlider(255);
            column->addWidget(slider);
            controls.colour.push_back(slider);
            QObject::connect(slider, &QSlider::sliderReleased, slider, [stair, slider, channel] {
                Color colour = stair->color;
                const auto value = std::uint8_t(slider->value());
                (channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b) = value;
                stair->sendOnOffCommand({.st = 1, .color = colour});
            });
        }
    }
    column->addStretch();

    const Language& language = context.language;
    auto* smart = new ItemRow(
        {.look =
             [stair, &language] {
                 return ItemRow::Look{
                     stair->sensorState == 1 ? ImagesList::Checked : ImagesList::Cancel,
                     textIn(language, "کنترل هوشمند", "Smart control", "التحكم الذكي"), false};
             },
         .onPressed =
             [stair](QWidget*) {
                 stair->sendConfigOutputCommand({.sensorState = stair->sensorState == 1 ? 0 : 1});
             }},
        context.theme);
    controls.rows.push_back(smart);
    if (stair->effectsCount > 0) {
        controls.rows.push_back(new ItemRow(
            {.look =
                 [stair] {
                     return ItemRow::Look{ImagesList::Effect,
                                          QString::fromStdString(lightEffectTitle(stair->effect)),
                                          false};
                 },
             .onPressed =
                 [stair, context](QWidget* from) {
                     std::vector<LightEffect> effects;
                     const auto count =
                         std::clamp<std::int64_t>(stair->effectsCount, 0, lightEffectCount);
                     for (int index = 0; index < count; ++index)
                         effects.push_back(LightEffect(index));
                     openDialog(from,
                                new PickerDialog<LightEffect>(
                                    textIn(context.language, "انتخاب افکت", "Select Effect",
                                           "اختر التأثير"),
                                    std::move(effects),
                                    [](const LightEffect& effect) {
                                        return QString::fromStdString(lightEffectTitle(effect));
                                    },
                                    [stair](const LightEffect& effect) {
                                        stair->sendConfigOutputCommand({.effect = effect});
                                    }),
                                context.theme);
                 }},
            context.theme));
    }
    controls.rows.push_back(stairDurationRow(
        stair, ImagesList::StairSpeed, &StripLight::stepDelay,
        {.hasHour = false, .hasMinutes = true, .hasSecond = true, .hasMilliSecond = true},
        [stair](std::int64_t ms) { stair->sendConfigOutputCommand({.stepDelay = ms}); }, context));
    controls.rows.push_back(stairDurationRow(
        stair, ImagesList::Clock, &StripLight::timeout,
        {.hasHour = true, .hasMinutes = true, .hasSecond = true},
        // The light raises a time-out below its shortest.
        [stair](std::int64_t ms) { stair->sendConfigOutputCommand({.timeout = ms}); }, context));
    controls.rows.push_back(stairDurationRow(
        stair, ImagesList::Invisible, &StripLight::deactiveTime,
        {.hasHour = false, .hasMinutes = false, .hasSecond = true},
        [stair](std::int64_t ms) { stair->sendConfigOutputCommand({.deactive = ms}); }, context));
    if (stair->type != StairType::relay) {
        controls.rows.push_back(stairPresenceRow(stair, false, context));
        controls.rows.push_back(stairPresenceRow(stair, true, context));
    }
    controls.pages << new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"),
                                         {controls.rows.begin(), controls.rows.end()},
                                         context.theme);

    controls.settings = stairHeaderButton(toolIcon(ToolIcons::settings, context.theme.textColor));
    QObject::connect(controls.settings, &QToolButton::clicked, controls.settings,
                     [stair, configure = parts.configure, button = controls.settings] {
                         if (configure) configure(stair, button);
                     });
    controls.leftBar << controls.settings;
    if (parts.showHelp) {
        auto* help = stairHeaderButton(toolIcon(ToolIcons::help, context.theme.textColor));
        QObject::connect(help, &QToolButton::clicked, help,
                         [show = parts.showHelp] { show("pixel"); });
        controls.leftBar << help;
    }
    return controls;
}

StairDialog::StairDialog(Parts parts, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = parts.stair,
                    .mainControl = controls.main,
                    .pages = controls.pages,
                    .leftBar = controls.leftBar},
                   context),
      stair_(std::move(parts.stair)), picture_(controls.picture), brightness_(controls.brightness),
      brightnessText_(controls.brightnessText), colour_(std::move(controls.colour)),
      rows_(std::move(controls.rows)), settings_(controls.settings) {
    follow(*stair_);
    redraw();
}

void StairDialog::itemChanged() {
    // The colour sliders start at 0 and take the light's colour from its first report on.
    const Color colour = stair_->color;
    const std::array<int, 3> channels{colour.r, colour.g, colour.b};
    for (std::size_t index = 0; index < colour_.size(); ++index)
        if (!colour_[index]->isSliderDown()) colour_[index]->setValue(channels[index]);
    redraw();
}

void StairDialog::redraw() {
    if (brightness_ && !brightness_->isSliderDown()) {
        brightness_->setValue(int(std::min<std::int64_t>(stair_->br, 100)));
        brightnessText_->setText(QString::number(stair_->br));
    }
    picture_->update();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
