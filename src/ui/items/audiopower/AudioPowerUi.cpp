/*
 * Registers the amplifier's presenter under ItemTypes::audioPower; of the screen parts it uses
 * only the dialog context.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/audiopower/AudioPowerView.h"

namespace halvoro {

void registerAudioPowerUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::audioPower, makeAudioPowerPresenter(parts.context));
}

} // namespace halvoro
