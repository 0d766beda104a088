/*
 * Fills the shared light presenter template with this light's view and dialog, and adds a hook
 * that requests the light's full state before the dialog opens.
 */
#include "ui/items/newlight/NewLightPresenter.h"

#include "core/model/items/newlight/NewLight.h"
#include "ui/items/common/LightPresenter.h"
#include "ui/items/newlight/NewLightDialog.h"
#include "ui/items/newlight/NewLightView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeNewLightPresenter(const ItemDialogContext& context) {
    using Presenter = LightPresenter<NewLight, NewLightView, NewLightDialog>;
    return std::make_unique<Presenter>(
        context,
        Presenter::Parts{.beforeOpening = [](const NewLight& light) { light.fullStateRequest(); },
                         .servesGroups = false});
}

} // namespace halvoro
