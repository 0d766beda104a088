#include "ui/remote/RemoteEntry.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"

namespace halvoro {

namespace {
constexpr std::int64_t kAirConditionerKind = 9;
}

void openRemote(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from) {
    // The air-conditioner page drives the item: a conditioner without one shows the control
    // screen's word that the remote has no device.
    if (remote->viewType == kAirConditionerKind && findUniversalRemote(*building, remote->itemId))
        openAcPage(screens, building, remote, from);
    else
        openRemoteControl(screens, building, remote, from);
}

void editRemote(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from) {
    if (remote->viewType == kAirConditionerKind) {
        openAcEdit(screens, building, remote, from);
        return;
    }
    openRemoteEditor(screens, building, findUniversalRemote(*building, remote->itemId), remote,
                     /*closesOnTapOutside=*/true, from);
}

} // namespace halvoro
