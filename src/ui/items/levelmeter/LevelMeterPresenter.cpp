#include "ui/items/levelmeter/LevelMeterPresenter.h"

#include "core/model/items/levelmeter/LevelMeter.h"
#include "ui/items/levelmeter/LevelMeterDialog.h"
#include "ui/items/levelmeter/LevelMeterView.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {

QWidget* LevelMeterPresenter::makeView(Item& item) const {
    return new LevelMeterView(static_cast<const LevelMeter&>(item), true);
}

QWidget* LevelMeterPresenter::makeThumbnail(Item& item) const {
    return new LevelMeterView(static_cast<const LevelMeter&>(item), false);
}

void LevelMeterPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    DialogRoute::open(from,
                      new LevelMeterDialog(std::static_pointer_cast<LevelMeter>(item), context_));
}

} // namespace halvoro
