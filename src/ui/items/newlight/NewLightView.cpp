#include "ui/items/newlight/NewLightView.h"

#include "core/model/items/newlight/NewLight.h"

namespace halvoro {

ImagesList newLightPicture(const NewLight& light) {
    if (light.st == 0) return ImagesList::NewlightOff;
    if (light.br < 31) return ImagesList::NewLightMin;
    if (light.br <= 60) return ImagesList::NewLightHalf;
    return ImagesList::NewLightMax;
}

NewLightView::NewLightView(const NewLight& light, QWidget* parent)
    : ItemPictureView([&light] { return newLightPicture(light); }, parent) {}

} // namespace halvoro
