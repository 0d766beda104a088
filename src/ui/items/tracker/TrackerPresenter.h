#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/tracker/TrackerDialog.h"

#include <memory>

namespace halvoro {

// A tracker's tile shows its sleep and speed beside a pin; a tap opens its live map. A long press
// does nothing of its own.
class TrackerPresenter final : public ItemPresenter {
public:
    explicit TrackerPresenter(TrackerScreens screens) : screens_(screens) {}
    // Its maps' tiles from `tiles`, which it keeps.
    TrackerPresenter(ItemDialogContext context, std::unique_ptr<MapTileSource> tiles);
    ~TrackerPresenter() override;

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>&, QWidget*) const override {}

private:
    std::unique_ptr<MapTileSource> ownTiles_;
    TrackerScreens screens_;
};

} // namespace halvoro
