/*
 * Builds the tile presenter of a universal remote item. The picture follows the kind of codes the
 * item sends, and opening the tile runs the item's own click before its building's remote list
 * appears.
 */
#include "ui/items/remote/UniversalRemoteView.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteType.h"
#include "core/model/session/Auth.h"
#include "ui/items/common/PictureTilePresenter.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"

namespace halvoro {

ImagesList universalRemotePicture(const UniversalRemote& item) {
    return sendsRemoteCodes(item, RemoteType::IR) ? ImagesList::UniversalRemote
                                                  : ImagesList::RFRemote;
}

std::unique_ptr<ItemPresenter> makeUniversalRemotePresenter(const RemoteScreens& screens) {
    return std::make_unique<PictureTilePresenter>(
        PictureTilePresenter::Parts{
            .makeView = [](Item& item) -> QWidget* {
                return new UniversalRemoteView(static_cast<const UniversalRemote&>(item));
            },
            .open =
                [screens](const std::shared_ptr<Item>& item, QWidget* from) {
                    // Neither cast here is checked, so this presenter may be registered for
                    // universal remote types only. The callback keeps its own copy of the screens
                    // because it outlives the call that passed them.
                    const auto remote = std::static_pointer_cast<UniversalRemote>(item);
                    remote->onClick();
                    openRemoteList(screens, screens.auth.findBuilding(remote->buildingId), remote,
                                   from);
                }},
        screens.context);
}

} // namespace halvoro
