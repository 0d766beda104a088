#include "ui/items/ItemKinds.h"

#include "core/model/items/curtain/Curtain.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/door/Door.h"
#include "core/model/items/doorlock/DoorLock.h"
#include "ui/items/curtain/CurtainPresenter.h"
#include "ui/items/dimmer/DimmerPresenter.h"
#include "ui/items/door/DoorPresenter.h"
#include "ui/items/doorlock/DoorLockPresenter.h"

namespace halvoro {

std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemDialogContext& context) {
    auto table = std::make_unique<ItemPresenterTable>(std::move(fallback));
    table->add<Dimmer>(std::make_unique<DimmerPresenter>(context));
    table->add<Curtain>(makeCurtainPresenter(context));
    table->add<Door>(makeDoorPresenter(context));
    table->add<DoorLock>(makeDoorLockPresenter(context));
    return table;
}

} // namespace halvoro
