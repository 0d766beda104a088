/*
 * Maps a light's state to one of four pictures.
 */
#include "ui/items/newlight/NewLightView.h"

#include "core/model/items/newlight/NewLight.h"

namespace halvoro {

ImagesList newLightPicture(const NewLight& light) {
    // Tested first, so a light that is off at brightness 80 still looks off.
    if (light.st == 0) return ImagesList::NewlightOff;
    if (light.br < 31) return ImagesList::NewLightMin;
    if (light.br <= 60) return ImagesList::NewLightHalf;
    return ImagesList::NewLightMax;
}

} // namespace halvoro
