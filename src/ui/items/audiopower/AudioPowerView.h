#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class AudioPower;
class ItemPresenter;
struct ItemDialogContext;

// The amplifier's picture: on for any state but 0.
ImagesList audioPowerPicture(const AudioPower& power);

// The amplifier's tile picture, following its state.
using AudioPowerView = KindPicture<AudioPower, audioPowerPicture>;

// Its tile switches it on a tap.
std::unique_ptr<ItemPresenter> makeAudioPowerPresenter(const ItemDialogContext& context);

} // namespace halvoro
