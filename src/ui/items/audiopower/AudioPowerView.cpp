#include "ui/items/audiopower/AudioPowerView.h"

#include "core/model/items/audiopower/AudioPower.h"
#include "ui/items/common/PictureTilePresenter.h"

namespace halvoro {

AudioPowerView::AudioPowerView(const AudioPower& power, QWidget* parent)
    : ItemPictureView(
          [&power] { return power.st != 0 ? ImagesList::AmplifierOn : ImagesList::AmplifierOff; },
          parent) {}

std::unique_ptr<ItemPresenter> makeAudioPowerPresenter(const ItemDialogContext& context) {
    return std::make_unique<PictureTilePresenter>(
        PictureTilePresenter::Parts{
            .makeView = [](Item& item) -> QWidget* {
                return new AudioPowerView(static_cast<const AudioPower&>(item));
            },
            .tap = [](Item& item) { static_cast<const AudioPower&>(item).sendOnOffCommand(); }},
        context);
}

} // namespace halvoro
