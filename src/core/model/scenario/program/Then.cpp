/*
 * Builds an action from its JSON map by looking its "type" up in the action table, and writes it
 * back through the kind's writeMembers. The program's id is handed down through write, since a
 * kind may need it among its keys.
 */
#include "core/model/scenario/program/Then.h"

#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/ProgramWords.h"
#include "core/model/time/Time.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonRead.h"

namespace halvoro {

Then::~Then() = default;

std::unique_ptr<Then> Then::fromJson(const Json& json) {
    if (const Json* code = json::find(json, "type"); code && code->is_number())
        for (const program_kinds::ActionKind& kind : program_kinds::actionKinds)
            if (*code == kind.code) return kind.make(&json);
    // Unlike the condition factory, this hands the map on, so the fallback kind reads its keys.
    return program_kinds::actionFallback(&json);
}

void Then::write(JsonWriter& out, std::string_view scenId) const {
    out.beginObject();
    writeMembers(out, scenId);
    out.endObject();
}

Json Then::toJson(std::string_view scenId) const {
    JsonDocumentWriter out;
    write(out, scenId);
    return out.take();
}

std::string Then::generateDelayString(const AppLocalizations& texts) const {
    if (delay == 0) return {};
    return std::string(afterWord(texts.language())) + " " +
           Time({.milliseconds = delay}).getTimeString({}, texts) + " ";
}

} // namespace halvoro
