/*
 * Keeps air-conditioner code records as lists of JSON objects told apart only by name, and turns
 * captures into such records. Learning names its records with acCodeName, whose swing, mode and
 * fan parts are the ones the prefix functions search for, so learned records can later be found or
 * removed as a group. The save body comes from comparing two whole lists, so no single edit has to
 * be tracked. A learner needs start before take stores anything, and holds its records until
 * restart clears them.
 */
#include "core/model/remote/ACBrandEditing.h"

#include "core/model/remote/ACState.h"

#include <algorithm>
#include <functional>

namespace halvoro {

namespace {

// A missing or non-text name reads as an empty string, so such records count as having the same
// name in every comparison below.
std::string nameOf(const Json& record) {
    const auto name = record.find("name");
    return name != record.end() && name->is_string() ? name->get<std::string>() : std::string();
}

bool hasName(const std::vector<Json>& records, const std::string& name) {
    return std::any_of(records.begin(), records.end(),
                       [&name](const Json& record) { return nameOf(record) == name; });
}

void removeWhere(std::vector<Json>& records, const std::function<bool(const std::string&)>& drop) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&drop](const Json& record) { return drop(nameOf(record)); }),
                  records.end());
}

Json idOf(const Json& record) {
    const auto id = record.find("id");
    return id == record.end() ? Json() : *id;
}

} // namespace

std::string acBrandCodeText(const std::vector<std::int64_t>& code) {
    std::string text;
    for (const std::int64_t value : code) {
        // The text is still empty only before the first number, so no separator leads or trails;
        // an empty code gives an empty text.
        if (!text.empty()) text += ", ";
        text += std::to_string(value);
    }
    return text;
}

std::string acBrandCodePrefix(bool swing, ACMode mode, ACFan fan) {
    return std::string(swing ? "t" : "f") + "_" + std::string(acModeShortCode(mode)) + "_" +
           std::string(acFanShortCode(fan));
}

bool acBrandCodeExists(const std::vector<Json>& records, bool swing, ACMode mode, ACFan fan) {
    const std::string prefix = acBrandCodePrefix(swing, mode, fan);
    return std::any_of(records.begin(), records.end(), [&prefix](const Json& record) {
        // No "_" is added here, so a record named just "f_c_1" counts as existing, while
        // removeACBrandCodes would leave it.
        return nameOf(record).find(prefix) != std::string::npos;
    });
}

void removeACBrandCodes(std::vector<Json>& records, bool swing, ACMode mode, ACFan fan) {
    const std::string prefix = acBrandCodePrefix(swing, mode, fan) + "_";
    removeWhere(records, [&prefix](const std::string& name) {
        return name.find(prefix) != std::string::npos;
    });
}

void removeACBrandCodesNamed(std::vector<Json>& records, const std::string& exactName) {
    removeWhere(records, [&exactName](const std::string& name) { return name == exactName; });
}

Json acBrandSaveBody(const std::vector<Json>& initial, const std::vector<Json>& edited) {
    Json inserted = Json::array(), updated = Json::array(), deleted = Json::array();
    for (const Json& record : edited) {
        const std::string name = nameOf(record);
        const auto before = std::find_if(initial.begin(), initial.end(),
                                         [&name](const Json& old) { return nameOf(old) == name; });
        // A name unknown to the initial list has no id to refer to, so the whole record is sent.
        if (before == initial.end()) {
            inserted.push_back(record);
            continue;
        }
        Json change = Json::object();
        change["id"] = idOf(*before);
        // Using [] for a missing key of a const object is undefined, hence the check; such a
        // record sends null.
        change["data"] = record.contains("data") ? record["data"] : Json();
        updated.push_back(std::move(change));
    }
    for (const Json& old : initial)
        if (!hasName(edited, nameOf(old))) {
            Json gone = Json::object();
            gone["id"] = idOf(old);
            deleted.push_back(std::move(gone));
        }
    Json body = Json::object();
    if (!inserted.empty()) body["insert_list"] = std::move(inserted);
    if (!updated.empty()) body["update_list"] = std::move(updated);
    if (!deleted.empty()) body["delete_list"] = std::move(deleted);
    return body;
}

ACBrandLearning::ACBrandLearning(bool swing, ACMode mode, ACFan fan)
    : swing_(swing), mode_(mode), fan_(fan) {}

std::int64_t ACBrandLearning::lastTemperature() const {
    // Cool runs from 16 to 32, which takes 17 captures; Fan ends at 16 after one.
    return acModeTempRange(mode_) ? kACMaxTemperature : kACMinTemperature;
}

ACBrandLearning::Take ACBrandLearning::take(const std::vector<std::int64_t>& code) {
    if (!started_ || paused_ || finished_) return Take::ignored;
    std::string text = acBrandCodeText(code);
    // Separators count towards the limit: "9000, 4500, 560" is 15 characters. Nothing is stored
    // and the temperature stays, so the next capture after resume is for the same one.
    if (text.size() > kACBrandMaxCodeChars) {
        paused_ = true;
        return Take::tooLong;
    }
    Json record = Json::object();
    record["name"] = acCodeName({swing_, mode_, fan_, temperature_});
    record["frequency"] = kACBrandCaptureFrequency;
    record["data"] = std::move(text);
    learned_.push_back(std::move(record));
    // Compared before raising, so the temperature stays at the last one learned and never passes
    // it.
    if (temperature_ >= lastTemperature())
        finished_ = true;
    else
        ++temperature_;
    return Take::learned;
}

void ACBrandLearning::restart() {
    learned_.clear();
    temperature_ = kACMinTemperature;
    started_ = false;
    finished_ = false;
}

} // namespace halvoro
