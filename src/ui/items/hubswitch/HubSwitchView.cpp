/*
 * Builds the hub switch's presenter from the common picture tile, with a fresh view per tile and
 * no tap action.
 */
#include "ui/items/hubswitch/HubSwitchView.h"

#include "ui/items/common/PictureTilePresenter.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeHubSwitchPresenter(const ItemDialogContext& context) {
    return std::make_unique<PictureTilePresenter>(
        PictureTilePresenter::Parts{.makeView = [](Item&) -> QWidget* { return new HubSwitchView; },
                                    .tap = {}},
        context);
}

} // namespace halvoro
