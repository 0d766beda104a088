/*
 * Ties the speaker kind to a class that adds nothing.
 */
#include "core/model/items/speaker/Speaker.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(speaker, Speaker);

Speaker::Speaker(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
