#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/ItemDialog.h"

namespace halvoro {

// A level meter's tiles show its tank, the region dialog's with the level beside it; a tap asks
// the board for the level and opens the level dialog. A long press does nothing of its own.
class LevelMeterPresenter final : public ItemPresenter {
public:
    explicit LevelMeterPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override;
    QWidget* makeThumbnail(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>&, QWidget*) const override {}

private:
    ItemDialogContext context_;
};

} // namespace halvoro
