/*
 * Gives this remote its own item kind and hands its record to `UniversalRemote`.
 */
#include "core/model/items/remote/UniversalIRRemote.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(universalIrRemote, UniversalIRRemote);

UniversalIRRemote::UniversalIRRemote(ItemRecord item) : UniversalRemote(std::move(item)) {}

} // namespace halvoro
