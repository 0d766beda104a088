/*
 * Gives a multimeter item its gauge, full or compact, and opens its settings on a long press once
 * `mayConfigure` agrees. The casts are unchecked, so the items passed in must be multimeters.
 */
#include "ui/items/multimeter/MultiMeterPresenter.h"

#include "core/model/building/Building.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "ui/items/multimeter/MultiMeterConfigDialog.h"
#include "ui/items/multimeter/MultiMeterView.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {

bool mayConfigure(const MultiMeter& meter) {
    const Building* building = meter.getBuilding();
    // The building is tested first: a meter that belongs to none cannot be configured.
    return building && building->isAdmin && !meter.noUpdateYet;
}

QWidget* MultiMeterPresenter::makeView(Item& item) const {
    return new MultiMeterView(static_cast<const MultiMeter&>(item), true);
}

QWidget* MultiMeterPresenter::makeThumbnail(Item& item) const {
    return new MultiMeterView(static_cast<const MultiMeter&>(item), false);
}

void MultiMeterPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    auto meter = std::static_pointer_cast<MultiMeter>(item);
    if (!mayConfigure(*meter)) return;
    DialogRoute::open(from, new MultiMeterConfigDialog(meter, context_));
}

} // namespace halvoro
