/*
 * Turns a program's JSON into typed condition and action records and back, and describes its
 * status. fillFromJson reads the keys in a fixed order and replaces each list as a whole, so a
 * failure midway leaves the earlier parts updated. toJson and fileBytes both go through write,
 * which keeps the document and the file text alike in content. In the other direction, fileObject
 * extracts the JSON object from a file's bytes, in the form fillFromJson takes.
 */
#include "core/model/scenario/program/SmartScenario.h"

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonFields.h"
#include "core/support/JsonTextWriter.h"
#include "core/support/l10n/AppLocalizations.h"

#include <algorithm>

namespace halvoro {
namespace {

// Read before "active", which a list entry carries between them.
constexpr json::Field<SmartScenario> programHeadFields[] = {
    json::field<&SmartScenario::id>("id"),
    json::field<&SmartScenario::name>("name"),
    json::field<&SmartScenario::index>("index"),
};
// write() emits this table straight after the head fields, so "delay" follows "index" in the
// output and "active" is left out.
constexpr json::Field<SmartScenario> programDelayFields[] = {
    json::field<&SmartScenario::delay>("delay"),
};

// The list under `key` read element by element, each an object; none when the key is absent.
// A list of another type (null included) or an element that is no object fails the read.
template <typename Record>
std::optional<std::vector<std::unique_ptr<Record>>> readRecords(const Json& json,
                                                                std::string_view key) {
    const Json* list = json::optionalList(json, key);
    if (!list) return std::nullopt;
    // Records gather in a local list, so when an element fails the caller's list is untouched and
    // the records already made are freed.
    std::vector<std::unique_ptr<Record>> records;
    records.reserve(list->size());
    for (const Json& element : *list) {
        if (!element.is_object()) json::wrongType(key, "a list of objects");
        records.push_back(Record::fromJson(element));
    }
    // A present but empty list returns an empty vector, not nullopt, so the caller clears its own
    // list instead of keeping it.
    return records;
}

bool isRange(const std::unique_ptr<SmartScenarioCondition>& condition) {
    // The cast gives null for every other kind of condition, which then counts as no range.
    const auto* time = dynamic_cast<const TimeCondition*>(condition.get());
    return time && time->between;
}

} // namespace

// Defaulted here, where the condition and action types are complete, as destroying the lists of
// unique_ptr requires.
SmartScenario::SmartScenario() = default;
SmartScenario::~SmartScenario() = default;

std::shared_ptr<SmartScenario> SmartScenario::fromJson(const Json& json) {
    auto program = std::make_shared<SmartScenario>();
    program->fillFromJson(json, true);
    return program;
}

SmartScenario& SmartScenario::fillFromJson(const Json& json, bool readActive) {
    if (!json.is_object()) throw json::JsonReadError("a program is not an object");
    json::read(json, *this, programHeadFields);
    // An absent "active" keeps the current status. One of the wrong type fails after id, name and
    // index were already replaced.
    if (readActive && json::find(json, "active")) active = json::integer(json, "active");
    json::read(json, *this, programDelayFields);
    // The new rule is complete before it is assigned, so a bad one leaves the old rule in place.
    if (const Json* rule = json::optionalObject(json, "repeat")) repeat = Repeat::fromJson(*rule);
    // Each list is replaced on its own: if "conditions" fails after "triggers" was read, the
    // program holds new triggers beside its old conditions, with `loaded` already true.
    if (auto read = readRecords<SmartScenarioCondition>(json, "triggers")) {
        triggers = std::move(*read);
        loaded = true;
    }
    if (auto read = readRecords<SmartScenarioCondition>(json, "conditions")) {
        conditions = std::move(*read);
        loaded = true;
    }
    if (auto read = readRecords<Then>(json, "thenList")) {
        thenList = std::move(*read);
        loaded = true;
    }
    return *this;
}

void SmartScenario::write(JsonWriter& out) const {
    out.beginObject();
    json::writeMembers(out, *this, programHeadFields);
    json::writeMembers(out, *this, programDelayFields);
    out.key("triggers").beginArray();
    for (const auto& trigger : triggers) {
        out.beginObject();
        // Writes only the members, keeping the object open so that "ksTime" can follow them inside
        // the same braces.
        trigger->writeMembers(out);
        // Null for a trigger without such a state, which then gets no key. A state of 0 is still
        // written.
        if (const KSTimeCondition* state = trigger->ksTimeState())
            out.member("ksTime", state->ksTime);
        out.endObject();
    }
    out.endArray();
    // A condition holds its state for as long as it is checked: no unchanged time is written.
    out.key("conditions").beginArray();
    for (const auto& condition : conditions)
        condition->write(out);
    out.endArray();
    out.key("thenList").beginArray();
    // Actions are written with the program's `id`, so set it before writing a new program.
    for (const auto& action : thenList)
        action->write(out, id);
    out.endArray();
    out.key("repeat");
    repeat.write(out);
    out.endObject();
}

Json SmartScenario::toJson() const {
    JsonDocumentWriter out;
    write(out);
    return out.take();
}

QByteArray SmartScenario::fileBytes() const {
    JsonTextWriter out;
    write(out);
    return QByteArray::fromStdString(out.take());
}

Json SmartScenario::fileObject(const QByteArray& bytes) {
    // Bytes after the last brace are dropped before parsing: `{"a":1}` followed by padding has its
    // last brace at index 6, so the first 7 bytes are kept.
    const qsizetype end = bytes.lastIndexOf('}');
    if (end < 0) throw json::JsonReadError("a program file without \"}\"");
    // The parser refuses text that is no UTF-8.
    const QByteArray text = bytes.left(end + 1).trimmed();
    Json object = parseJson(std::string_view(text.constData(), std::size_t(text.size())));
    if (!object.is_object()) throw json::JsonReadError("a program file that holds no object");
    return object;
}

std::string SmartScenario::statusString(const AppLocalizations& texts) const {
    const Language language = texts.language();
    switch (active) {
    case 1:
        return std::string(textIn(language, "برنامه آماده اجرا است", "Program is ready to run",
                                  "البرنامج جاهز للتشغيل"));
    case 2:
        return std::string(
            textIn(language, "برنامه به تازگی اجرا شده و پس از زمان تعیین شده دوباره قابل اجراست",
                   "Program has just been run and can be run again after the specified time",
                   "تم تشغيل البرنامج للتو ويمكن تشغيله مرة أخرى بعد الوقت المحدد"));
    case 3:
        return std::string(textIn(language, "برنامه طبق زمان بندی امروز اجرا نمی شود",
                                  "Program will not run according to today's schedule",
                                  "لن يعمل البرنامج وفقاً لجدول اليوم"));
    // Covers 0 and also any number without a case above, since reading does not limit `active`.
    default:
        return std::string(
            textIn(language, "برنامه غیرفعال است", "Program is inactive", "البرنامج غير نشط"));
    }
}

bool SmartScenario::hasRangeTimeCondition() const {
    // A range counts in either list; two empty lists give false.
    return std::any_of(triggers.begin(), triggers.end(), isRange) ||
           std::any_of(conditions.begin(), conditions.end(), isRange);
}

std::string SmartScenario::createNewUniqueID(std::int64_t nowMs,
                                             const std::function<bool(std::int64_t)>& taken) {
    // The id is the time in whole seconds, so two programs made within one second start from the
    // same number. With 1700000000500 the first try is 1700000000, and 1700000001 follows if that
    // is taken.
    std::int64_t id = nowMs / 1000;
    // An empty `taken` skips the check and accepts the first number. Otherwise the loop ends only
    // once `taken` returns false.
    while (taken && taken(id))
        ++id;
    return std::to_string(id);
}

} // namespace halvoro
