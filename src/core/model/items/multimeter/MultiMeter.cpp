/*
 * Keeps what a panel meter reports, both its reading and its configuration. The quantity type is
 * an index into a constant table that supplies the names and units. A configuration change is not
 * stored when it is sent: the fields follow once a message brings the new values through
 * onUpdateItem.
 */
#include "core/model/items/multimeter/MultiMeter.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/support/JsonRead.h"

#include <array>

namespace halvoro {

HALVORO_ITEM_KIND(multimeter, MultiMeter);
namespace {

constexpr std::int64_t kConfigCom = 1;

struct Quantity {
    const char* persian;
    const char* english;
    const char* unitPersian;
    const char* unitEnglish;
    const char* unit;
};

// The order gives `type` its meaning, so entries can't be moved. The last string of each ends in a
// space because getPrefix appends its mark directly.
constexpr std::array<Quantity, 3> kQuantities = {{
    {"جریان", "Current", "آمپر", "amper", "A "},
    {"ولتاژ", "Voltage", "ولت", "volt", "V "},
    {"توان", "Power", "وات", "watt", "W "},
}};

// A reported type is not checked when stored, so it is checked here: -1 or 3 gives null, and the
// getters then return empty text.
const Quantity* quantityOf(std::int64_t type) {
    return type >= 0 && type < std::int64_t(kQuantities.size()) ? &kQuantities[std::size_t(type)]
                                                                : nullptr;
}

} // namespace

MultiMeter::MultiMeter(ItemRecord item) : Item(std::move(item)) {}

std::vector<LogTag> MultiMeter::logTags() const {
    return {lineLogTag("مقدار", "val", colors::green, 100)};
}

void MultiMeter::onUpdateItem(const Json& json, const Command*) {
    const bool logged = onUpdateLog(json);
    bool reported = false;
    // The flags are set after the reader returns, so a value that makes it throw leaves its field
    // as it was and does not count as a report.
    const auto read = [this, &json, &reported](std::string_view key, auto& field, auto reader) {
        if (!json::find(json, key)) return;
        field = reader(json, key, field);
        reported = true;
        noUpdateYet = false;
    };
    const auto number = [](const Json& object, std::string_view key, double fallback) {
        return json::number(object, key, fallback);
    };
    const auto integer = [](const Json& object, std::string_view key, std::int64_t fallback) {
        return json::integer(object, key, fallback);
    };
    read("val", value, number);
    read("type", type, integer);
    read("ac", ac, integer);
    read("range", range, number);
    read("max", max, number);
    read("max_display", maxDisplay, number);
    // A repeated value redraws too, so a first report equal to the defaults still reaches the
    // views.
    if (logged || reported) updateViews();
}

std::span<const std::string_view> MultiMeter::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",   "val", "type",       "ac",
                                                "range", "max", "max_display"};
    return keys;
}

std::string MultiMeter::getType(Language language) const {
    const Quantity* quantity = quantityOf(type);
    if (!quantity) return {};
    return language == Language::Persian ? quantity->persian : quantity->english;
}

std::string MultiMeter::getPrefixName(Language language) const {
    const Quantity* quantity = quantityOf(type);
    if (!quantity) return {};
    return language == Language::Persian ? quantity->unitPersian : quantity->unitEnglish;
}

std::string MultiMeter::getPrefix() const {
    const Quantity* quantity = quantityOf(type);
    if (!quantity) return {};
    // Any `ac` other than 0 gets the AC mark: type 1 gives "V ~" with `ac` 1 and "V --" with 0.
    return std::string(quantity->unit) + (ac != 0 ? "~" : "--");
}

void MultiMeter::sendUpdateConfig(const Config& change) const {
    Json telegram = newTelegram(kConfigCom);
    // With `max` at 100 and a change that sets just `range` to 5, the telegram carries range 5 and
    // max 100.
    telegram["type"] = change.type.value_or(type);
    telegram["ac"] = change.ac.value_or(ac);
    telegram["range"] = change.range.value_or(range);
    telegram["max"] = change.max.value_or(max);
    telegram["max_display"] = change.maxDisplay.value_or(maxDisplay);
    sendTelegram(telegram);
}

const MultiMeter* asMultiMeter(const Item* item) {
    return dynamic_cast<const MultiMeter*>(item);
}

} // namespace halvoro
