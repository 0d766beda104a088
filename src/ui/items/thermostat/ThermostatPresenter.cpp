/*
 * Makes the presenters for a thermostat and for a thermostat panel. The first pairs a tile with a
 * dialog and sets both gestures; the second has only a picture to show.
 */
#include "ui/items/thermostat/ThermostatPresenter.h"

#include "core/model/items/thermostat/Thermostat.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/common/ViewOnlyPresenter.h"
#include "ui/items/thermostat/ThermostatDialog.h"
#include "ui/items/thermostat/ThermostatView.h"
#include "ui/shell/ThemeManager.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeThermostatPresenter(const ItemDialogContext& context) {
    return KindPresenter<Thermostat>::make(
        {.view = [context](const Thermostat& sensor) -> QWidget* {
             return new ThermostatView(sensor, context.theme.textColor);
         },
         .dialog = dialogOf<ThermostatDialog>(context),
         .tap = TileGesture::OpensDialog,
         .longPress = TileGesture::AsksState});
}

std::unique_ptr<ItemPresenter> makeThermostatPanelPresenter() {
    return std::make_unique<ViewOnlyPresenter>([](Item&) -> QWidget* {
        return new ItemPictureView([] { return ImagesList::ThermostatPanel; });
    });
}

} // namespace halvoro
