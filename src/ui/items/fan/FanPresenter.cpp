/*
 * Joins the fan's tile and dialog into one presenter. The tile's view follows the fan, while the
 * dialog maker takes the context it needs to build a dialog later.
 */
#include "ui/items/fan/FanPresenter.h"

#include "core/model/items/fan/Fan.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/fan/FanDialog.h"
#include "ui/items/fan/FanView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeFanPresenter(const ItemDialogContext& context) {
    return KindPresenter<Fan>::make({.view = tileOf<FanView>,
                                     .dialog = dialogOf<FanDialog>(context),
                                     .tap = TileGesture::Switches,
                                     .longPress = TileGesture::OpensDialog});
}

} // namespace halvoro
