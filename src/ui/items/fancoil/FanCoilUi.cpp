/*
 * Enters four item types in the table, with the same kind of presenter for each. A presenter has a
 * single owner, so the loop makes a new one on each pass.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/fancoil/FanCoilPresenter.h"

namespace halvoro {

void registerFanCoilUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    for (const ItemTypes kind : {ItemTypes::fanCoil, ItemTypes::airConditioner,
                                 ItemTypes::thermostaticController, ItemTypes::multiSpeedFan})
        table.add(kind, makeFanCoilPresenter(parts.context));
}

} // namespace halvoro
