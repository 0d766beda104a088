#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class HubSwitch;
class ItemPresenter;
struct ItemDialogContext;

// A hub switch's picture in the region tiles: it has no state to show.
using HubSwitchView = KindPicture<HubSwitch, ImagesList::Hub>;

std::unique_ptr<ItemPresenter> makeHubSwitchPresenter(const ItemDialogContext& context);

} // namespace halvoro
