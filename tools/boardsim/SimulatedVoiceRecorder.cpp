/*
 * Reads the ids of the voice recorders out of an items file and builds the state each of them
 * reports. The ids `idsIn` returns go into `listings`, which gives every one the files of the same
 * folder. Neither needs an instance; an instance just makes sure its state has "files" and accepts
 * telegrams without acting on them.
 */
#include "SimulatedVoiceRecorder.h"

#include "SimulatedFileStore.h"
#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {

SimulatedVoiceRecorder::SimulatedVoiceRecorder(Json& state) {
    if (!state.contains("files")) state["files"] = Json::array();
}

bool SimulatedVoiceRecorder::apply(const Json&) {
    return true;
}

std::vector<std::int64_t> SimulatedVoiceRecorder::idsIn(const QByteArray& itemsJson) {
    std::vector<std::int64_t> ids;
    const Json items = parseJsonOrDiscarded(itemsJson.toStdString());
    if (!items.is_array()) return ids;
    // The default is a null `Json`, so a missing or differently typed "kind" or "id" skips the
    // item instead of throwing.
    for (const Json& item : items)
        if (item.is_object() && item.value("kind", Json()) == "voiceRecorder" &&
            item.value("id", Json()).is_number_integer())
            ids.push_back(item["id"].get<std::int64_t>());
    return ids;
}

Json SimulatedVoiceRecorder::listings(const std::vector<std::int64_t>& ids,
                                      const SimulatedFileStore& store) {
    Json files = Json::array();
    // Without a listing the folder counts as empty, and "files" becomes an empty list.
    for (const auto& entry : store.list(QString::fromLatin1(kFolder))
                                 .value_or(std::vector<SimulatedFileStore::Entry>()))
        if (!entry.folder) files.push_back(Json{{"name", entry.name.toStdString()}});
    Json states = Json::array();
    for (const std::int64_t id : ids)
        states.push_back(Json{{"id", id}, {"files", files}});
    return states;
}

} // namespace halvoro::boardsim
