// The way into the IR brand database: the brands of a device kind, then the chosen brand's
// frames tried on the item.
#include "core/model/items/remote/UniversalRemote.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/irdb/IRBrandTesterDialog.h"
#include "ui/remote/irdb/IRRemoteBrandSelectorDialog.h"

#include <QPointer>

namespace halvoro {

// Chains two dialogs: the chosen brand opens the tester, and the tester's result is packed with
// that brand into the choice given to onFound. The screens are held by pointer, so they must
// outlive both dialogs.
void chooseFromIrDatabase(const RemoteScreens& screens,
                          const std::shared_ptr<UniversalRemote>& item, std::int64_t deviceKind,
                          std::function<void(const IrFrameChoice&)> onFound, QWidget* from) {
    QPointer<QWidget> over(from);
    const RemoteScreens* shared = &screens;
    auto onSelect = [shared, item, over, onFound = std::move(onFound)](const Json& brand) {
        // The tester opens over the starting widget, so if that has gone in the meantime the
        // choice ends here.
        if (!over) return;
        // Copies onFound instead of moving it, which leaves onSelect intact for another call.
        auto onWorked = [brand, onFound](const std::vector<Json>& buttons, const Json& frame,
                                         bool isAC) {
            if (onFound)
                onFound(
                    {.brand = brand, .frame = frame, .buttons = buttons, .airConditioner = isAC});
        };
        DialogRoute::open(over, new IRBrandTesterDialog(*shared, brand, item, std::move(onWorked)));
    };
    DialogRoute::open(from,
                      new IRRemoteBrandSelectorDialog(screens, deviceKind, std::move(onSelect)));
}

} // namespace halvoro
