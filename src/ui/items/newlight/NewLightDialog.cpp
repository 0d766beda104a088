/*
 * Builds the dialog that controls one or several lights and keeps it in step with them.
 * makeControls() creates the widgets and wires their signals straight to the lights before the
 * dialog object exists; the private constructor then hands the main widget and the pages to the
 * base class and keeps the rest for redraw(). Slider releases and picker choices go out as one
 * command to each light of the set, while the values shown come from the master alone. The
 * constructor follows the lights and then draws once, so the controls hold the master's values
 * from the start.
 */
#include "ui/items/newlight/NewLightDialog.h"

#include "core/model/items/newlight/NewLight.h"
#include "ui/items/common/BrightnessRing.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/common/TemperatureSlider.h"
#include "ui/items/newlight/NewLightPickerDialog.h"
#include "ui/items/newlight/NewLightView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularSlider.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QVBoxLayout>

#include <cmath>

namespace halvoro {
namespace {

constexpr int kMaxTemperature = 200;

} // namespace

// Carries the widgets from makeControls() to the private constructor. The base class takes `main`
// and `pages` before the dialog's own members exist, so they cannot be made in the constructor's
// body.
struct NewLightDialog::Controls {
    QWidget* main;
    CircularSlider* ring;
    QAbstractButton* tile;
    NewLightView* picture;
    TemperatureSlider* temperature;
    QList<ItemDialogPage*> pages;
    std::vector<ItemRow*> rows;
};

// `lights` is copied and not moved: the order in which arguments are evaluated is unspecified, and
// a move could empty it before makeControls() reads it.
NewLightDialog::NewLightDialog(Lights lights, const ItemDialogContext& context)
    : NewLightDialog(lights, context, makeControls(lights, context)) {}

NewLightDialog::Controls NewLightDialog::makeControls(const Lights& lights,
                                                      const ItemDialogContext& context) {
    // Copies, because the callbacks below capture them and run after this function has returned.
    const auto master = lights.master;
    const auto all = lights.all;
    auto* centre = new QWidget;
    auto* picture = new NewLightView(*master);
    auto* tile = new TappableView(picture);
    // Every light follows the master the other way, each at its own values.
    QObject::connect(tile, &QAbstractButton::clicked, tile, [lights] { lights.switchByMaster(); });
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(30, 30, 30, 30);
    centreColumn->addWidget(tile);
    auto* ring = new CircularSlider(centre, brightnessRingLook(context.theme.textColor36));
    auto* temperature = new TemperatureSlider(kMaxTemperature, 8);
    // The command carries brightness and temperature together, so releasing the ring also sends
    // the slider's temperature, even to lights that had another one. A release at 62.6 sends
    // brightness 63.
    QObject::connect(ring, &CircularSlider::dragEnded, ring, [all, temperature](double released) {
        for (const auto& light : all)
            light->sendOnOffCommand(std::lround(released), temperature->value());
    });
    QObject::connect(temperature, &TemperatureSlider::released, temperature,
                     [all, ring](int released) {
                         // The same the other way round: the ring's brightness goes along with the
                         // new temperature, rounded because the ring works in fractions.
                         for (const auto& light : all)
                             light->sendOnOffCommand(std::lround(ring->value()), released);
                     });
    auto* main = new QWidget;
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(15, 15, 15, 15);
    column->addWidget(ring, 1);
    column->addWidget(temperature);

    // Filled by position, so the order must match the struct's fields. The pages and rows start
    // empty and are added at the end of the function.
    Controls controls{main, ring, tile, picture, temperature, {}, {}};
    const LinkedOutputs outputs{.items = {all.begin(), all.end()},
                                .master = master,
                                .sensorOf = [](const OnOffItem& light) -> const Sensor& {
                                    // The cast holds because `items` is filled from a set of
                                    // NewLight. The reference return type is spelled out because
                                    // the lambda would otherwise return a copy of the sensor.
                                    return static_cast<const NewLight&>(light).sensor;
                                },
                                .linkFollowsMaster = true,
                                .removableWhenUnlinked = true,
                                .inputsAsKeys = false};
    // Makes the row of one sensor level; `presence` chooses between the on and the off values. The
    // row's callbacks capture by value, as they run after this call has ended.
    const auto levelRow = [&](ImagesList rowPicture, bool presence) {
        // A function and not a number, so that the row's text gives the master's level at the
        // moment it is asked for.
        const auto level = [master, presence] {
            return presence ? master->sensor.onBr : master->sensor.offBr;
        };
        return new ItemRow(
            {.look =
                 [rowPicture, level] {
                     return ItemRow::Look{rowPicture, percentText(level()), false};
                 },
             .onPressed =
                 [all, master, presence, context](QWidget* from) {
                     const auto& sensor = master->sensor;
                     // The picker starts from the master's values as they are when the row is
                     // pressed, not when it was built.
                     auto model = std::make_shared<NewLightPickerModel>(
                         presence
                             ? NewLightPickerModel{double(sensor.onBr), double(sensor.onTemp)}
                             : NewLightPickerModel{double(sensor.offBr), double(sensor.offTemp)});
                     // Goes to every light, though the picker started from the master's values.
                     // Just the chosen pair is filled in: at presence, 79.6 and 120.4 send onBr 80
                     // and onTemp 120, with offBr and offTemp left at their defaults.
                     const auto onSelect = [all, presence](const NewLightPickerModel& chosen) {
                         const std::int64_t br = std::lround(chosen.br);
                         const std::int64_t temp = std::lround(chosen.temp);
                         for (const auto& light : all)
                             light->sendSetSensorCommand(
                                 presence ? SensorChange{.onBr = br, .onTemp = temp}
                                          : SensorChange{.offBr = br, .offTemp = temp});
                     };
                     openDialog(from,
                                new NewLightPickerDialog(std::move(model),
                                                         presence ? presenceBrightnessTitle(context)
                                                                  : absenceBrightnessTitle(context),
                                                         onSelect,
                                                         AppLocalizations(context.language)),
                                context.theme);
                 }},
            context.theme);
    };
    const auto levelRows = [&] {
        return QList<ItemRow*>{levelRow(ImagesList::MotionOff, false),
                               levelRow(ImagesList::MotionOn, true)};
    };
    // Either page can be null and is then left out. The order of the two calls puts the sensor
    // page before the key page, and both are given the same list of rows.
    if (auto* page = makeSensorPage(outputs, levelRows, context, controls.rows))
        controls.pages << page;
    if (auto* page = makeKeyPage(outputs, context, controls.rows)) controls.pages << page;
    return controls;
}

NewLightDialog::NewLightDialog(Lights lights, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = lights.master, .mainControl = controls.main, .pages = controls.pages},
                   context),
      lights_(std::move(lights)), ring_(controls.ring), tile_(controls.tile),
      picture_(controls.picture), temperature_(controls.temperature),
      rows_(std::move(controls.rows)) {
    follow(lights_.all);
    redraw();
}

void NewLightDialog::redraw() {
    // Reads the master even when another light's change caused the redraw, so differing values of
    // the other lights do not show.
    ring_->setValue(double(lights_.master->br));
    temperature_->setValue(int(lights_.master->temp));
    picture_->update();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
