/*
 * Assembles the presenter of a touch-key panel: a single factory serves both the tile and the
 * thumbnail, which differ only in the form handed to the view.
 */
#include "ui/items/touchkey/TouchKeyPresenter.h"

#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "ui/items/common/KindPresenter.h"
#include "ui/items/touchkey/TouchKeyToggleDialog.h"
#include "ui/items/touchkey/TouchKeyToggleView.h"

namespace halvoro {
namespace {

// The form is captured by value, so the returned maker can outlive this call. Neither form gets a
// language or a scene callback, which leaves the cells unlabelled.
KindPresenter<TouchKeyToggle>::MakeView touchKeyTile(TouchKeyToggleView::Form form) {
    return [form](TouchKeyToggle& panel) -> QWidget* {
        return new TouchKeyToggleView(panel, {.form = form, .language = nullptr, .onSceneKey = {}});
    };
}

} // namespace

std::unique_ptr<ItemPresenter> makeTouchKeyPresenter(const ItemDialogContext& context) {
    return KindPresenter<TouchKeyToggle>::make(
        {.view = touchKeyTile(TouchKeyToggleView::Form::Tile),
         .thumbnail = touchKeyTile(TouchKeyToggleView::Form::Thumbnail),
         .dialog = dialogOf<TouchKeyToggleDialog>(context),
         .tap = TileGesture::OpensDialog,
         .longPress = TileGesture::OpensDialog,
         .beforeOpening = [](TouchKeyToggle& panel) {
             panel.fullStateRequest();
             panel.requestScenesWhenNone();
         }});
}

} // namespace halvoro
