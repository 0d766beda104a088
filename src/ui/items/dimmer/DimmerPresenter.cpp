#include "ui/items/dimmer/DimmerPresenter.h"

#include "core/model/items/dimmer/Dimmer.h"
#include "ui/items/common/LightPresenter.h"
#include "ui/items/dimmer/DimmerDialog.h"
#include "ui/items/dimmer/DimmerView.h"

namespace halvoro {

std::unique_ptr<ItemPresenter> makeDimmerPresenter(const ItemDialogContext& context) {
    using Presenter = LightPresenter<Dimmer, DimmerView, DimmerDialog>;
    return std::make_unique<Presenter>(
        context,
        Presenter::Parts{.beforeOpening = [](const Dimmer& dimmer) { dimmer.fullStateRequest(); }});
}

} // namespace halvoro
