#include "ui/items/dimmer/DimmerDialog.h"

#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/layout/ItemGroup.h"
#include "ui/items/common/BrightnessRing.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/dimmer/DimmerView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularSlider.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace halvoro {

struct DimmerDialog::Controls {
    CircularSlider* slider;
    DimmerView* picture;
    QLabel* value;
    QList<ItemDialogPage*> pages;
    std::vector<ItemRow*> rows;
};

DimmerDialog::DimmerDialog(Lights dimmers, const ItemDialogContext& context)
    : DimmerDialog(dimmers, context, makeControls(dimmers, context)) {}

DimmerDialog::Controls DimmerDialog::makeControls(const Lights& dimmers,
                                                  const ItemDialogContext& context) {
    const auto master = dimmers.master;
    const auto all = dimmers.all;
    auto* centre = new QWidget;
    auto* picture = new DimmerView(*master);
    // A tap on the master's picture switches every dimmer.
    auto* tappable = new TappableView(picture);
    QObject::connect(tappable, &TappableView::clicked, tappable,
                     [dimmers] { dimmers.switchByMaster(); });
    auto* value = new QLabel;
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(QStringLiteral("color: %1; font-size: 22px; font-weight: bold;")
                             .arg(context.theme.textColor.name()));
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tappable, 1);
    column->addWidget(value);
    auto* slider = new CircularSlider(centre, brightnessRingLook(context.theme.textColor36));
    QObject::connect(slider, &CircularSlider::valueChanged, value,
                     [value](double shown) { value->setText(percentText(std::lround(shown))); });
    QObject::connect(slider, &CircularSlider::dragEnded, slider, [all](double released) {
        for (const auto& dimmer : all)
            dimmer->sendBrightness(std::lround(released));
    });

    LinkedOutputs outputs{
        {all.begin(), all.end()}, master, [](const OnOffItem& output) -> const Sensor& {
            return static_cast<const Dimmer&>(output).sensor;
        }};
    const auto brightnessRow = [&](ImagesList rowPicture, bool presence) {
        const auto level = [master, presence] {
            return presence ? master->sensor.onBr : master->sensor.offBr;
        };
        return new ItemRow(
            {.look =
                 [rowPicture, level] {
                     return ItemRow::Look{rowPicture, percentText(level()), false};
                 },
             .onPressed =
                 [all, level, presence, context](QWidget* from) {
                     const QString title = presence ? presenceBrightnessTitle(context)
                                                    : absenceBrightnessTitle(context);
                     const auto onSelect = [all, presence](int chosen) {
                         for (const auto& dimmer : all)
                             dimmer->sendSetSensorCommand(presence ? SensorChange{.onBr = chosen}
                                                                   : SensorChange{.offBr = chosen});
                     };
                     openDialog(from,
                                new SliderPickerDialog({.onSelect = onSelect,
                                                        .title = title,
                                                        .value = int(level()),
                                                        .min = 0,
                                                        .max = 100},
                                                       AppLocalizations(context.language)),
                                context.theme);
                 }},
            context.theme);
    };
    Controls controls{slider, picture, value, {}, {}};
    const auto brightnessRows = [&] {
        return QList<ItemRow*>{brightnessRow(ImagesList::MotionOff, false),
                               brightnessRow(ImagesList::MotionOn, true)};
    };
    if (auto* page = makeSensorPage(outputs, brightnessRows, context, controls.rows))
        controls.pages << page;
    if (auto* page = makeKeyPage(outputs, context, controls.rows)) controls.pages << page;
    return controls;
}

DimmerDialog::DimmerDialog(Lights dimmers, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = dimmers.master,
                    .group = dimmers.group,
                    .mainControl = controls.slider,
                    .pages = controls.pages},
                   context),
      dimmers_(std::move(dimmers)), slider_(controls.slider), picture_(controls.picture),
      value_(controls.value), rows_(std::move(controls.rows)) {
    follow(dimmers_.all);
    redraw();
}

void DimmerDialog::redraw() {
    slider_->setValue(double(dimmers_.master->br));
    if (!slider_->dragging()) value_->setText(percentText(dimmers_.master->br));
    picture_->update();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
