/*
 * Ties the level meter's item type to its presenter, which is built from the screen's shared
 * dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/levelmeter/LevelMeterPresenter.h"

namespace halvoro {

void registerLevelMeterUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::levelMeter, makeLevelMeterPresenter(parts.context));
}

} // namespace halvoro
