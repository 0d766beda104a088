#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/ItemDialog.h"

namespace halvoro {

// A transfer switch's tiles are its picture; a tap and a long press both ask the board for its
// state and open its dialog.
class ATSPresenter final : public ItemPresenter {
public:
    explicit ATSPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        onClick(item, from);
    }

private:
    ItemDialogContext context_;
};

} // namespace halvoro
