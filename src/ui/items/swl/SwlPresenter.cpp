/*
 * Builds the presenter of switched lights by fitting the shared light presenter with their picture
 * and dialog.
 */
#include "ui/items/swl/SwlPresenter.h"

#include "core/model/items/swl/Swl.h"
#include "ui/items/common/LightPresenter.h"
#include "ui/items/swl/SwlDialog.h"
#include "ui/items/swl/SwlView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeSwlPresenter(const ItemDialogContext& context) {
    using Presenter = LightPresenter<Swl, SwlView, SwlDialog>;
    return std::make_unique<Presenter>(context,
                                       Presenter::Parts{.beforeOpening = [](const Swl& light) {
                                           // Both requests are made before the dialog opens; it
                                           // follows the lights and redraws on their changes.
                                           light.fullStateRequest();
                                           light.getAllSchedules();
                                       }});
}

} // namespace halvoro
