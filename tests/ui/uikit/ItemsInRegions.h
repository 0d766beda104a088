#pragma once

#include "core/model/item/ItemTypes.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// A building of four regions with items placed in them, for the dialogs that pick an item by its
// region, and what their rows read.
namespace halvoro::test {

inline constexpr std::int64_t kSelectorHall = 11, kSelectorKitchen = 12, kSelectorBedroom = 13,
                              kSelectorStore = 14;

// An item record of `kind` in `region`, valid for the kind's constructor.
inline Json itemRecord(std::int64_t id, ItemTypes kind, std::int64_t region,
                       const std::string& name) {
    Json record = itemRecordsOfEveryKind().at(static_cast<std::size_t>(kind));
    record["id"] = id;
    record["region_id"] = region;
    record["name"] = name;
    return record;
}

// The building's regions in this order: Hall, Kitchen, Bedroom, Store.
inline void fourRegions(Json& account) {
    const auto region = [](std::int64_t id, const char* name) {
        return Json{{"id", id}, {"name", name}, {"x", 0}, {"y", 0}};
    };
    account["buildings"][0]["regions"] =
        Json::array({region(kSelectorHall, "Hall"), region(kSelectorKitchen, "Kitchen"),
                     region(kSelectorBedroom, "Bedroom"), region(kSelectorStore, "Store")});
}

// The texts of a selector's rows, top to bottom.
inline std::vector<QString> rowTexts(const std::vector<TextRowButton*>& rows) {
    std::vector<QString> texts;
    for (const auto* row : rows)
        texts.push_back(row->label()->text());
    return texts;
}

} // namespace halvoro::test
