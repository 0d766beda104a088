/*
 * Ties the fan coil kind to a class that adds nothing to its shared base.
 */
#include "core/model/items/fancoil/FanCoil.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(fanCoil, FanCoil);

FanCoil::FanCoil(ItemRecord item) : FanCoilCommonInterface(std::move(item)) {}

} // namespace halvoro
