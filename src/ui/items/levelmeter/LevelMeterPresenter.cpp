/*
 * Builds the presenter of a level meter from one set of callbacks: two factories for the same tile
 * widget, the level dialog made with the given context, and a tap gesture that opens it.
 */
#include "ui/items/levelmeter/LevelMeterPresenter.h"

#include "core/model/items/levelmeter/LevelMeter.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/levelmeter/LevelMeterDialog.h"
#include "ui/items/levelmeter/LevelMeterView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeLevelMeterPresenter(const ItemDialogContext& context) {
    return KindPresenter<LevelMeter>::make({.view = [](const LevelMeter& meter) -> QWidget* {
                                                // The flag alone separates the two tiles: true lets
                                                // the widget write the level beside its tank, false
                                                // keeps its text empty.
                                                return new LevelMeterView(meter, true);
                                            },
                                            .thumbnail = [](const LevelMeter& meter) -> QWidget* {
                                                return new LevelMeterView(meter, false);
                                            },
                                            .dialog = dialogOf<LevelMeterDialog>(context),
                                            .tap = TileGesture::OpensDialog});
}

} // namespace halvoro
