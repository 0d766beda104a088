#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class ItemPresenter;
class UniversalRemote;
struct RemoteScreens;

// A universal remote item's picture: the IR transmitter for an IR item, an RF remote otherwise.
ImagesList universalRemotePicture(const UniversalRemote& item);
// The universal remote item's tile picture.
using UniversalRemoteView = KindPicture<UniversalRemote, universalRemotePicture>;
// Its tile opens the item (asks its state, tells the board its remotes) and then its remote
// list over the tile; a long press asks its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeUniversalRemotePresenter(const RemoteScreens& screens);

} // namespace halvoro
