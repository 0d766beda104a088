#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/tracker/TrackerDialog.h"

namespace halvoro {

// A tracker's tile shows its sleep and speed beside a pin; a tap opens its live map. A long press
// does nothing of its own.
class TrackerPresenter final : public ItemPresenter {
public:
    explicit TrackerPresenter(TrackerScreens screens) : screens_(screens) {}

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>&, QWidget*) const override {}

private:
    TrackerScreens screens_;
};

} // namespace halvoro
