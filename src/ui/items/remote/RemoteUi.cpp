/*
 * Enters a presenter for infrared remotes and another for radio ones. Both are made alike from the
 * same screens, as the picture is chosen per item.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/remote/UniversalRemoteView.h"
#include "ui/remote/RemoteScreens.h"

namespace halvoro {

void registerRemoteUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    const RemoteScreens screens = remoteScreensOf(parts);
    table.add(ItemTypes::universalIrRemote, makeUniversalRemotePresenter(screens));
    table.add(ItemTypes::universalRfRemote, makeUniversalRemotePresenter(screens));
}

} // namespace halvoro
