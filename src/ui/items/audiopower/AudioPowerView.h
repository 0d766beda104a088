#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class AudioPower;
class ItemPresenter;
struct ItemDialogContext;

// The amplifier's tile picture: on for any state but 0.
class AudioPowerView : public ItemPictureView {
    Q_OBJECT
public:
    explicit AudioPowerView(const AudioPower& power, QWidget* parent = nullptr);
};

// Its tile switches it on a tap.
std::unique_ptr<ItemPresenter> makeAudioPowerPresenter(const ItemDialogContext& context);

} // namespace halvoro
