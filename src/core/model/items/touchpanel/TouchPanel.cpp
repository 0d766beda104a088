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

void TouchPanel::writeOptions(JsonWriter& out) {
    if (!hasOptions()) {
        out.beginObject().endObject();
        return;
    }
    const Json* regions = json::optionalList(*options, "regions");
    if (!regions) json::wrongType("regions", "a list");
    for (const Json& region : *regions)
        if (!region.is_object()) json::wrongType("regions", "a list of objects");
    out.beginObject();
    writeOptionOrNull(out, "touchPanel", "touchPanel");
    out.key("regions").beginArray();
    for (const Json& region : *regions) {
        const Json* listedId = json::find(region, "id");
        listedId ? out.value(*listedId) : out.null();
    }
    out.endArray().endObject();
}

} // namespace halvoro
