#include "ui/items/dimmer/DimmerView.h"

#include "core/model/items/dimmer/Dimmer.h"

namespace halvoro {

ImagesList dimmerPicture(const Dimmer& dimmer) {
    if (dimmer.st == 0) return ImagesList::DimmerOff;
    if (dimmer.br <= 30) return ImagesList::DimmerMin;
    if (dimmer.br <= 60) return ImagesList::DimmerHalf;
    return ImagesList::DimmerMax;
}

} // namespace halvoro
