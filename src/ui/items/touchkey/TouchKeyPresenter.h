#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/ItemDialog.h"

namespace halvoro {

// A touch-key panel's tile is the panel's key grid (its picture in the small tiles); a tap and a
// long press both ask the board for its state, ask the main board for the scenes when the
// building has none yet (its scene keys name them), and open its dialog.
class TouchKeyPresenter final : public ItemPresenter {
public:
    explicit TouchKeyPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override;
    QWidget* makeThumbnail(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    ItemDialogContext context_;
};

} // namespace halvoro
