#include "core/model/scenario/program/AlarmPanelName.h"

#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"

namespace halvoro {

std::string alarmPanelName(const Building& building, std::int64_t id, Language language) {
    // Another kind's item may share the id: only a panel is named.
    for (const auto& item : building.itemIndex().withId(id))
        if (item->kind() == ItemTypes::security) return item->name();
    return std::string(
        textIn(language, "دزدگیر ناشناخته", "Unknown security", "نظام إنذار غير معروف"));
}

} // namespace halvoro
