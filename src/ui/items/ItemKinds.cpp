#include "ui/items/ItemKinds.h"

#include "core/model/items/dimmer/Dimmer.h"
#include "ui/items/dimmer/DimmerPresenter.h"

namespace halvoro {

std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemDialogContext& context) {
    auto table = std::make_unique<ItemPresenterTable>(std::move(fallback));
    table->add<Dimmer>(std::make_unique<DimmerPresenter>(context));
    return table;
}

} // namespace halvoro
