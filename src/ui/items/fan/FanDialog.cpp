/*
 * Builds the fan's dialog in two stages and keeps its rows current. The public constructor lets
 * makeControls create the widgets first, because the base class needs them as arguments; the
 * private one then keeps the pointers, follows the fan and calls redraw. A redraw refreshes the
 * rows alone, since the picture is a FanView that follows the fan by itself.
 */
#include "ui/items/fan/FanDialog.h"

#include "core/model/items/fan/Fan.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/Tappable.h"
#include "ui/items/fan/FanView.h"

#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kFanDialogPictureSide = 250;
}

struct FanDialog::Controls {
    QWidget* main;
    FanView* picture;
    QList<ItemDialogPage*> pages;
    std::vector<ItemRow*> rows;
};

FanDialog::FanDialog(std::shared_ptr<Fan> fan, const ItemDialogContext& context)
    : FanDialog(fan, context, makeControls(fan, context)) {}

FanDialog::Controls FanDialog::makeControls(const std::shared_ptr<Fan>& fan,
                                            const ItemDialogContext& context) {
    auto* main = new QWidget;
    auto* picture = new FanView(*fan);
    picture->setFixedSize(kFanDialogPictureSide, kFanDialogPictureSide);
    // The handler holds its own shared pointer, so the fan stays alive while the picture can be
    // tapped.
    onTap(picture, [fan] { fan->onClick(); });
    auto* column = new QVBoxLayout(main);
    column->addWidget(picture, 0, Qt::AlignCenter);
    Controls controls{main, picture, {}, {}};
    LinkedOutputs outputs{.items = {fan},
                          .master = fan,
                          .sensorOf = [](const OnOffItem& output) -> const Sensor& {
                              // The cast is unchecked; it holds because this fan is the only item
                              // in the list.
                              return static_cast<const Fan&>(output).sensor;
                          },
                          .inputsAsKeys = false};
    // Either maker may return null, and that page is then left out. Both add to the same rows, so
    // the sensor page must come first to keep page order.
    if (auto* page = makeSensorPage(outputs, {}, context, controls.rows)) controls.pages << page;
    if (auto* page = makeKeyPage(outputs, context, controls.rows)) controls.pages << page;
    return controls;
}

FanDialog::FanDialog(std::shared_ptr<Fan> fan, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = fan, .mainControl = controls.main, .pages = controls.pages}, context),
      fan_(std::move(fan)), picture_(controls.picture), rows_(std::move(controls.rows)) {
    // The parameter has been moved from by now, so the member is used.
    follow(*fan_);
    redraw();
}

void FanDialog::redraw() {
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro
