#include "ui/items/stair/StairView.h"

#include "core/model/items/stair/Stair.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/stair/StairDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {
namespace {

// A tap switches the light; a long press asks the board for its whole state and opens its
// control dialog, which the report then fills.
class StairPresenter final : public ItemPresenter {
public:
    explicit StairPresenter(StairPresenterParts parts) : parts_(std::move(parts)) {}

    QWidget* makeView(Item& item) const override {
        return new StairView(static_cast<const Stair&>(item));
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        static_cast<const Stair&>(*item).onClick();
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        const auto stair = std::static_pointer_cast<Stair>(item);
        stair->fullStateRequest();
        DialogRoute::open(
            from, new StairDialog(
                      {.stair = stair, .configure = parts_.configure, .showHelp = parts_.showHelp},
                      parts_.context));
    }

private:
    StairPresenterParts parts_;
};

} // namespace

ImagesList stairPicture(const Stair& stair) {
    return stair.st != 0 ? ImagesList::StairsOn : ImagesList::StairsOff;
}

std::unique_ptr<ItemPresenter> makeStairPresenter(StairPresenterParts parts) {
    return std::make_unique<StairPresenter>(std::move(parts));
}

} // namespace halvoro
