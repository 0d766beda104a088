#include "ui/items/sensors/SensorPictures.h"

#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/ViewOnlyPresenter.h"

namespace halvoro {
namespace {

std::unique_ptr<ItemPresenter> pictureOnly(ImagesList picture) {
    return std::make_unique<ViewOnlyPresenter>([picture](Item&) {
        auto* view = new ItemPictureView([picture] { return picture; });
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        return view;
    });
}

} // namespace

std::unique_ptr<ItemPresenter> makeFireDetectorPresenter() {
    return pictureOnly(ImagesList::FireDetector);
}

std::unique_ptr<ItemPresenter> makePirSensorPresenter() {
    return pictureOnly(ImagesList::PirSensor);
}

std::unique_ptr<ItemPresenter> makeWirelessSensorPresenter() {
    return pictureOnly(ImagesList::WirelessSensor);
}

} // namespace halvoro
