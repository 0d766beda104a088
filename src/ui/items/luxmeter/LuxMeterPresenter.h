#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

namespace halvoro {

// A light meter's tiles are its dial. A tap does nothing; a long press, by any user, opens the
// calibration picker (-20 to 20 on the current offset), whose choice goes to the board.
class LuxMeterPresenter final : public ItemPresenter {
public:
    explicit LuxMeterPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>&, QWidget*) const override {}
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    ItemDialogContext context_;
};

} // namespace halvoro
