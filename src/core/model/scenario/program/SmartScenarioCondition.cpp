/*
 * Turns a JSON map into the condition kind its "type" names, and writes a record back as one JSON
 * object. Reading walks the kind table and lets the matching kind build the record; writing wraps
 * the kind's own writeMembers in an object, which toJson collects through a document writer.
 */
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonRead.h"

namespace halvoro {

SmartScenarioCondition::~SmartScenarioCondition() = default;

std::unique_ptr<SmartScenarioCondition> SmartScenarioCondition::fromJson(const Json& json) {
    // Any value is compared; only a number can equal a code.
    const Json* code = json::find(json, "type");
    if (code && code->is_number())
        for (const program_kinds::ConditionKind& kind : program_kinds::conditionKinds)
            for (const std::int64_t candidate : kind.codes) {
                // A listed code of 0 is never matched, so a map whose "type" is 0 ends in the
                // fallback.
                if (candidate == 0 || *code != candidate) continue;
                std::unique_ptr<SmartScenarioCondition> record = kind.make(&json);
                // One kind may answer to two codes, so the map's own code is kept for telling them
                // apart.
                record->type = json::requiredInteger(json, "type");
                if (KSTimeCondition* state = record->ksTimeState())
                    state->ksTime = json::integer(json, "ksTime");
                return record;
            }
    return program_kinds::conditionFallback(nullptr);
}

void SmartScenarioCondition::write(JsonWriter& out) const {
    out.beginObject();
    writeMembers(out);
    out.endObject();
}

Json SmartScenarioCondition::toJson() const {
    JsonDocumentWriter out;
    write(out);
    return out.take();
}

KSTimeCondition* SmartScenarioCondition::ksTimeState() {
    return dynamic_cast<KSTimeCondition*>(this);
}

const KSTimeCondition* SmartScenarioCondition::ksTimeState() const {
    return dynamic_cast<const KSTimeCondition*>(this);
}

} // namespace halvoro
