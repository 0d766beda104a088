/*
 * Ties the radio remote to the item kind universalRfRemote; its constructor just forwards the
 * record.
 */
#include "core/model/items/remote/UniversalRFRemote.h"

#include "core/model/item/ItemKind.h"
namespace halvoro {

HALVORO_ITEM_KIND(universalRfRemote, UniversalRFRemote);

UniversalRFRemote::UniversalRFRemote(ItemRecord item) : UniversalRemote(std::move(item)) {}

} // namespace halvoro
