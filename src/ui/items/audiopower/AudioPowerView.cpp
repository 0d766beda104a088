/*
 * Chooses the amplifier's picture from its state and builds a presenter whose tile shows that
 * picture and whose tap sends the on/off command.
 */
#include "ui/items/audiopower/AudioPowerView.h"

#include "core/model/items/audiopower/AudioPower.h"
#include "ui/items/common/PictureTilePresenter.h"

namespace halvoro {

ImagesList audioPowerPicture(const AudioPower& power) {
    return power.st != 0 ? ImagesList::AmplifierOn : ImagesList::AmplifierOff;
}

std::unique_ptr<ItemPresenter> makeAudioPowerPresenter(const ItemDialogContext& context) {
    return std::make_unique<PictureTilePresenter>(
        PictureTilePresenter::Parts{
            .makeView = [](Item& item) -> QWidget* {
                // The cast is unchecked, so this presenter may be registered only for a kind whose
                // items are AudioPower.
                return new AudioPowerView(static_cast<const AudioPower&>(item));
            },
            .tap = [](Item& item) { static_cast<const AudioPower&>(item).sendOnOffCommand(); }},
        context);
}

} // namespace halvoro
