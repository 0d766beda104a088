/*
 * Reads, writes and describes a condition on a gas sensor's air quality. The level stays in memory
 * as it was read, and knownLevel corrects it at the two points of use, the file and the label, so
 * both agree on what an unknown level means. The sentence combines the sensor's label, the level's
 * name and the time text.
 */
#include "core/model/scenario/program/conditions/GasSensorCondition.h"

#include "core/model/building/Building.h"
#include "core/model/items/gas/GasSensor.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

#include <QString>

namespace halvoro {

HALVORO_CONDITION_KIND(GasSensorCondition);

namespace {

// A level the editor never offers is written as the first.
std::int64_t knownLevel(std::int64_t level) {
    // The bound comes from the names' array, so the result is always a valid index into it: 4
    // stays 4, while 5 and -1 become 0.
    return level >= 0 && level < std::int64_t(GasSensorCondition::qualityLevels.size()) ? level : 0;
}

// Only writing is replaced; reading is left to the base codec. A level of 9 is thus 9 in st but 0
// in the written record.
struct AirQualityCodec : json::Codec<std::int64_t> {
    static void write(JsonWriter& out, std::int64_t level) { out.value(knownLevel(level)); }
};

constexpr json::Field<GasSensorCondition> gasSensorConditionFields[] = {
    json::field<&SmartScenarioCondition::type, GasSensorCondition>("type", json::writeOnly),
    json::field<&GasSensorCondition::id>("id"),
    json::fieldAs<&GasSensorCondition::st, AirQualityCodec>("st"),
};

// QString changes case by Unicode character; a byte-wise change would miss letters that take
// several bytes in UTF-8.
QString upperCased(const std::string& text) {
    return QString::fromStdString(text).toUpper();
}

} // namespace

std::unique_ptr<GasSensorCondition> GasSensorCondition::fromJson(const Json& json) {
    auto record = std::make_unique<GasSensorCondition>();
    json::read(json, *record, gasSensorConditionFields);
    return record;
}

void GasSensorCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, gasSensorConditionFields);
}

std::string_view GasSensorCondition::qualityLabel() const {
    return qualityLevels[std::size_t(knownLevel(st))];
}

std::optional<std::string> GasSensorCondition::sensorLabel(const Building& building) const {
    const auto item = building.findItem(id);
    if (!item) return std::nullopt;
    std::string name = item->name();
    // The sensor pointer is borrowed from item, which must stay in scope while it is used. An item
    // of another kind keeps its plain name.
    if (const GasSensor* sensor = asGasSensor(item.get())) {
        const std::string title = sensor->gasSensorTitle();
        // The whole name is compared, ignoring case and the blanks around it: " co2 " with the
        // title "CO2" gets no addition.
        if (upperCased(name).trimmed() != upperCased(title)) name += " (" + title + ")";
    }
    return name;
}

std::string GasSensorCondition::generateString(bool trigger, const Building& building,
                                               const AppLocalizations& texts) const {
    const auto label = sensorLabel(building);
    // The label is empty only when the item is not found, so it can be dereferenced below.
    if (!label) return std::string(unknownItemWord(texts.language()));
    const std::string level(qualityLabel());
    const std::string text = trigger ? "کیفیت " + *label + " به سطح " + level + " رسید"
                                     : "کیفیت " + *label + " در سطح " + level + " باشد";
    return text + " " + generateKSTimeString(texts);
}

} // namespace halvoro
