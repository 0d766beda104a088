#include "core/model/items/touchpanel/TouchPanel.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/catalogue/Version.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {
constexpr const char* comboTypeName = "HV-CMB01";
}

TouchPanel::TouchPanel(const Item& item) : Item(item) {}

void TouchPanel::initItem() {
    const KnxDevice* board = getDevice();
    const Version* version = board ? board->getVersion() : nullptr;
    if (!version) {
        AppLogger::d(QStringLiteral("touch panel %1: board or its version unknown").arg(id));
        return;
    }
    kind = version->typeName == comboTypeName ? TouchPanelType::Combo : TouchPanelType::Android;
    if (!hasOptions()) return;
    try {
        config = TouchPanelConfig::fromServer(*options);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("touch panel %1 configuration unreadable: %2")
                         .arg(id)
                         .arg(error.what()));
    }
}

JsonValue TouchPanel::generateOptions() {
    if (!hasOptions()) return Json::object();
    const Json* regions = json::optionalList(*options, "regions");
    if (!regions) json::wrongType("regions", "a list");
    Json regionIds = Json::array();
    for (const Json& region : *regions) {
        if (!region.is_object()) json::wrongType("regions", "a list of objects");
        const Json* listedId = json::find(region, "id");
        regionIds.push_back(listedId ? *listedId : Json());
    }
    Json record = Json::object();
    record["touchPanel"] = optionOrNull("touchPanel");
    record["regions"] = std::move(regionIds);
    return record;
}

} // namespace halvoro
