/*
 * Ties the multi-speed fan kind to a class that adds no state to the shared unit model.
 */
#include "core/model/items/fancoil/MultiSpeedFan.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(multiSpeedFan, MultiSpeedFan);

MultiSpeedFan::MultiSpeedFan(ItemRecord item) : FanCoilCommonInterface(std::move(item)) {}

} // namespace halvoro
