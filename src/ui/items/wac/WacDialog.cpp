/*
 * Builds a cooler's dialog from a picture that can be tapped and three rows. Each row pairs a
 * function that computes its look from the cooler's current fields with one that sends a command.
 * A press changes no field here; the rows show a new state when redraw() runs and asks them for
 * their look again.
 */
#include "ui/items/wac/WacDialog.h"

#include "core/model/items/wac/Wac.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/Tappable.h"
#include "ui/items/wac/WacView.h"
#include "ui/toolkit/UiText.h"

#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kWacDialogPictureSide = 250;
}

// Carries the finished widgets from makeControls() to the private constructor, which passes some
// to the base class and keeps the others.
struct WacDialog::Controls {
    QWidget* main;
    WacView* picture;
    ItemDialogPage* page;
    std::vector<ItemRow*> rows;
};

// The base class needs the main control and the page when it is constructed, so they are made
// first and handed on. The cooler is copied and not moved, because both arguments use it and their
// order of evaluation is not fixed.
WacDialog::WacDialog(std::shared_ptr<Wac> cooler, const ItemDialogContext& context)
    : WacDialog(cooler, context, makeControls(cooler, context)) {}

// Static because no dialog exists yet. The handlers share ownership of the cooler but refer to the
// language, which must therefore outlive the rows.
WacDialog::Controls WacDialog::makeControls(const std::shared_ptr<Wac>& cooler,
                                            const ItemDialogContext& context) {
    const Language& language = context.language;
    auto* main = new QWidget;
    auto* picture = new WacView(*cooler);
    picture->setFixedSize(kWacDialogPictureSide, kWacDialogPictureSide);
    onTap(picture, [cooler] {
        // The first two values are left out; the third is 1 when `st` is 0 and 0 for any other
        // value.
        cooler->sendOnOffCommand(std::nullopt, std::nullopt, cooler->st == 0 ? 1 : 0);
    });
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(picture, 0, Qt::AlignCenter);

    // Drops the widget that ItemRow passes to its handler, as no command here needs it.
    const auto row = [&](std::function<ItemRow::Look()> look, std::function<void()> press) {
        return new ItemRow({.look = std::move(look),
                            .onPressed = [press = std::move(press)](QWidget*) { press(); }},
                           context.theme);
    };
    // The order must match the Row enum, so that rows()[Pump] is the pump's row.
    std::vector<ItemRow*> rows = {
        row(
            [&language] {
                return ItemRow::Look{ImagesList::CoolerAutoRun,
                                     textIn(language, "روشن شدن خودکار", "Auto on", "Auto on"),
                                     false};
            },
            [cooler] { cooler->updateWithTimerCommand(); }),
        row(
            [cooler, &language] {
                const bool on = cooler->pump == 1;
                return ItemRow::Look{on ? ImagesList::CoolerPumpOn : ImagesList::CoolerPumpOff,
                                     on ? textIn(language, "پمپ روشن", "Pump On", "Pump On")
                                        : textIn(language, "پمپ خاموش", "Pump Off", "Pump Off"),
                                     false};
            },
            [cooler] { cooler->sendOnOffCommand(cooler->pump == 1 ? 0 : 1); }),
        row(
            [cooler, &language] {
                // Only 1 counts as fast. Any other value shows the slow look, and a press then
                // sends 1.
                const bool fast = cooler->speed == 1;
                return ItemRow::Look{fast ? ImagesList::CoolerFanFast : ImagesList::CoolerFanSlow,
                                     fast
                                         ? textIn(language, "سرعت زیاد", "High speed", "High speed")
                                         : textIn(language, "سرعت کم", "Slow speed", "Slow speed"),
                                     false};
            },
            [cooler] { cooler->sendOnOffCommand(std::nullopt, cooler->speed == 1 ? 0 : 1); }),
    };
    auto* page = new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"),
                                    {rows.begin(), rows.end()}, context.theme);
    // The page was given its own copy of the pointers, so the vector can be moved out.
    return {main, picture, page, std::move(rows)};
}

WacDialog::WacDialog(std::shared_ptr<Wac> cooler, const ItemDialogContext& context,
                     Controls controls)
    : FollowsItems({.item = cooler, .mainControl = controls.main, .pages = {controls.page}},
                   context),
      cooler_(std::move(cooler)), picture_(controls.picture), rows_(std::move(controls.rows)) {
    // The base class has taken its copy of `cooler` by now and the parameter is moved from, so the
    // member is used.
    follow(*cooler_);
    redraw();
}

void WacDialog::redraw() {
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
