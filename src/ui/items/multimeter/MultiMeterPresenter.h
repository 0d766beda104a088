#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

namespace halvoro {

class MultiMeter;

// Whether a long press on `meter` opens its settings: only for an administrator of its building,
// and only once the board has reported the meter (its settings are the board's).
bool mayConfigure(const MultiMeter& meter);

// A multimeter's tiles are its gauge, full in region dialogs and compact in thumbnails. A tap
// does nothing; a long press opens the settings when `mayConfigure`.
class MultiMeterPresenter final : public ItemPresenter {
public:
    explicit MultiMeterPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override;
    QWidget* makeThumbnail(Item& item) const override;
    void onClick(const std::shared_ptr<Item>&, QWidget*) const override {}
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    ItemDialogContext context_;
};

} // namespace halvoro
