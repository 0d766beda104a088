#include "ui/items/swl/SwlView.h"

#include "core/model/items/swl/Swl.h"

namespace halvoro {

ImagesList swlPicture(const Swl& light) {
    return light.st != 0 ? ImagesList::LampOn : ImagesList::LampOff;
}

SwlView::SwlView(const Swl& light, QWidget* parent)
    : ItemPictureView([&light] { return swlPicture(light); }, parent) {}

} // namespace halvoro
