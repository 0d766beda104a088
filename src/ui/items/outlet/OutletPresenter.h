#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/ItemDialog.h"

namespace halvoro {

class DisplaySettingsSync;

// An outlet's tile shows its state in its icon style; a tap and a long press both ask the board
// for its state and open its dialog: a socket is not switched by a stray touch.
class OutletPresenter final : public ItemPresenter {
public:
    OutletPresenter(ItemDialogContext context, DisplaySettingsSync& displaySettings)
        : context_(context), displaySettings_(displaySettings) {}

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    ItemDialogContext context_;
    DisplaySettingsSync& displaySettings_;
};

} // namespace halvoro
