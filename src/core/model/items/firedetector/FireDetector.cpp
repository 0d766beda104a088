/*
 * Ties the fire detector kind to an item class that has no fields of its own.
 */
#include "core/model/items/firedetector/FireDetector.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(fireDetector, FireDetector);

FireDetector::FireDetector(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
