/*
 * Shows a light meter as its dial and, on a long press, opens a slider whose chosen offset is sent
 * to the meter as its calibration.
 */
#include "ui/items/luxmeter/LuxMeterPresenter.h"

#include "core/model/items/luxmeter/LuxMeter.h"
#include "ui/items/luxmeter/LuxMeterView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"

namespace halvoro {
namespace {
constexpr int kLowestOffset = -20;
constexpr int kHighestOffset = 20;
} // namespace

QWidget* LuxMeterPresenter::makeView(Item& item) const {
    // The cast is unchecked: the item must be a light meter, which holds as long as this presenter
    // is registered for that type alone.
    return new LuxMeterView(static_cast<const LuxMeter&>(item));
}

void LuxMeterPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    auto meter = std::static_pointer_cast<LuxMeter>(item);
    const bool persian = context_.language == Language::Persian;
    openDialog(from,
               new SliderPickerDialog(
                   {.onSelect = [meter](int offset) { meter->sendCalibration(offset); },
                    .title = QString::fromUtf8(persian ? "میزان کالیبر روشنایی را وارد کنید"
                                                       : "Enter the amount of brightness caliber"),
                    .value = int(meter->offset),
                    .min = kLowestOffset,
                    .max = kHighestOffset},
                   AppLocalizations(context_.language)),
               context_.theme);
}

} // namespace halvoro
