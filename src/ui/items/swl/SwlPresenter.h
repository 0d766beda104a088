#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/ItemDialog.h"

namespace halvoro {

// A switched light's tile shows it lit or dark; a tap toggles it, a long press asks the board
// for its state and its schedules and opens its dialog, and a group of switched lights opens the
// same dialog for all of them.
class SwlPresenter final : public ItemPresenter {
public:
    explicit SwlPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    bool openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const override;

private:
    ItemDialogContext context_;
};

} // namespace halvoro
