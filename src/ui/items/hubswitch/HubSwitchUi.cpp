/*
 * Registers the hub switch presenter, which gets the shared dialog context from the screen's
 * parts.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/hubswitch/HubSwitchView.h"

namespace halvoro {

void registerHubSwitchUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    table.add(ItemTypes::hubSwitch, makeHubSwitchPresenter(parts.context));
}

} // namespace halvoro
