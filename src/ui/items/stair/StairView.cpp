#include "ui/items/stair/StairView.h"

#include "core/model/items/stair/Stair.h"
#include "ui/items/common/PictureTilePresenter.h"

namespace halvoro {

ImagesList stairPicture(const Stair& stair) {
    return stair.st != 0 ? ImagesList::StairsOn : ImagesList::StairsOff;
}

std::unique_ptr<ItemPresenter> makeStairPresenter(const ItemDialogContext& context) {
    return std::make_unique<PictureTilePresenter>(
        PictureTilePresenter::Parts{
            .makeView = [](Item& item) -> QWidget* {
                return new StairView(static_cast<const Stair&>(item));
            },
            .tap = [](Item& item) { static_cast<const Stair&>(item).onClick(); }},
        context);
}

} // namespace halvoro
