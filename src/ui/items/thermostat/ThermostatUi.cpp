/*
 * Enters two kinds in the presenter table: the thermostat, which needs the dialog context, and the
 * thermostat panel, which does not.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/thermostat/ThermostatPresenter.h"

namespace halvoro {

void registerThermostatUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::thermostat, makeThermostatPresenter(parts.context));
    table.add(ItemTypes::thermostatPanel, makeThermostatPanelPresenter());
}

} // namespace halvoro
