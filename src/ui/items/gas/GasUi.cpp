/*
 * Registers a separate picture presenter for each of the five gas sensor kinds. The loop calls the
 * factory once per kind, so no two kinds share a presenter.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/gas/GasSensorView.h"

namespace halvoro {

void registerGasUi(ItemPresenterTable& table, const ItemScreenParts&) {
    for (const ItemTypes kind : {ItemTypes::co2Sensor, ItemTypes::tvocSensor, ItemTypes::coSensor,
                                 ItemTypes::methaneSensor, ItemTypes::lpgSensor})
        table.add(kind, makeGasSensorPresenter());
}

} // namespace halvoro
