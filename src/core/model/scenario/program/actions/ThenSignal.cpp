/*
 * Reads, writes and describes a status sent to a signal item. The sentence is built from the
 * record alone, so neither the building nor the language changes it.
 */
#include "core/model/scenario/program/actions/ThenSignal.h"

#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenSignal);

namespace {

// No key is required: an empty object gives status 0, which is kSuccess, for item 0.
constexpr json::Field<ThenSignal> thenSignalFields[] = {
    json::field<&ThenSignal::status>("status"),
    json::field<&ThenSignal::signalId>("signalId"),
    json::field<&Then::type, ThenSignal>("type", json::writeOnly),
    json::field<&Then::delay, ThenSignal>("delay"),
};

std::string_view signalStatusWord(std::int64_t status) {
    switch (status) {
    case ThenSignal::kSuccess:
        return "موفقیت";
    case ThenSignal::kWarning:
        return "هشدار";
    // kError lands here together with unknown numbers, so a status of 5 is worded as an error but
    // stays 5 in the record.
    default:
        return "خطا";
    }
}

} // namespace

std::unique_ptr<ThenSignal> ThenSignal::fromJson(const Json& json) {
    auto record = std::make_unique<ThenSignal>();
    json::read(json, *record, thenSignalFields);
    return record;
}

void ThenSignal::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenSignalFields);
}

std::string ThenSignal::generateString(const Building&, const AppLocalizations&) const {
    return "سیگنال " + std::string(signalStatusWord(status)) + " برای آیتم " +
           std::to_string(signalId);
}

} // namespace halvoro
