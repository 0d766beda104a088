/*
 * Lists, uploads, downloads and deletes a building's stored files through the server gateway. Each
 * operation starts from the same two query fields, adds its own, and hands the gateway a callback.
 * Upload and download pass the caller's callback straight on, while list and remove wrap it to
 * turn the JSON body into a result. The store keeps nothing between calls, so calls do not depend
 * on each other's order.
 */
#include "core/services/backups/BuildingFileStore.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"

namespace halvoro {

namespace {

ServerGateway::Query storeQuery(std::int64_t buildingId, const std::string& folder) {
    return {{"building_id", std::to_string(buildingId)}, {"folder_name", folder}};
}

// The texts of the answer's "files"; none when it holds no list.
std::optional<std::vector<std::string>> fileNamesOf(const Json& answer) {
    // The object check comes first, so a discarded parse result or a bare array also ends as "no
    // list" here.
    const Json* files = answer.is_object() ? json::optionalList(answer, "files") : nullptr;
    if (!files) return std::nullopt;
    std::vector<std::string> names;
    // Entries that are not text are skipped without failing the answer: ["a", 3, "b"] gives two
    // names.
    for (const Json& name : *files)
        if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

} // namespace

// The listing starts as `unreadable`, so the early return needs to set nothing; the later branches
// overwrite the outcome.
void BuildingFileStore::list(std::int64_t buildingId, const std::string& folder,
                             std::function<void(Listing)> answer) {
    server_.call(Urls::getApiFileInDirectory, storeQuery(buildingId, folder), true,
                 [answer = std::move(answer)](std::optional<QByteArray> body) {
                     Listing listing;
                     // A missing body becomes a discarded value, so a failed request and a body
                     // that is no JSON leave by the same return.
                     const Json reply = body ? parseJsonOrDiscarded(body->toStdString())
                                             : Json(Json::value_t::discarded);
                     if (reply.is_discarded()) return answer(std::move(listing));
                     if (!reply.is_object() || json::text(reply, "ok") != "ok") {
                         listing.outcome = Listing::Outcome::refused;
                         return answer(std::move(listing));
                     }
                     listing.outcome = Listing::Outcome::listed;
                     // An "ok" answer without a "files" list counts as an empty folder here,
                     // whereas `remove` marks such an answer unreadable.
                     listing.files = fileNamesOf(reply).value_or(std::vector<std::string>());
                     answer(std::move(listing));
                 });
}

void BuildingFileStore::upload(std::int64_t buildingId, const std::string& folder,
                               int historyFileCount, const QByteArray& bytes,
                               std::function<void(bool stored)> answer) {
    ServerGateway::Query fields = storeQuery(buildingId, folder);
    // The history count travels with each upload, so uploads to one folder should agree on it;
    // backupHistoryCount gives it for the scenario and program folders.
    fields.emplace_back("history_file_count", std::to_string(historyFileCount));
    server_.upload(Urls::saveToApiStorage, fields, "file", bytes, std::move(answer));
}

void BuildingFileStore::download(std::int64_t buildingId, const std::string& folder,
                                 const std::string& fileName,
                                 std::function<void(std::optional<QByteArray>)> answer) {
    ServerGateway::Query query = storeQuery(buildingId, folder);
    query.emplace_back("file_name", fileName);
    server_.call(Urls::downloadApiFile, query, true, std::move(answer));
}

void BuildingFileStore::remove(std::int64_t buildingId, const std::string& folder,
                               const std::string& fileName, std::function<void(Deleted)> answer) {
    ServerGateway::Query query = storeQuery(buildingId, folder);
    query.emplace_back("file_name", fileName);
    server_.call(Urls::deleteApiFile, query, true,
                 [answer = std::move(answer)](std::optional<QByteArray> body) {
                     Deleted deleted;
                     // An empty body counts as a failed request, and `failed` keeps its initial
                     // true.
                     if (!body || body->isEmpty()) return answer(std::move(deleted));
                     deleted.failed = false;
                     const auto names = fileNamesOf(parseJsonOrDiscarded(body->toStdString()));
                     // From here on the request has succeeded, so `failed` is false even when the
                     // body cannot be read. `files` is then empty, and only `unreadable` tells
                     // that from a folder with no files left.
                     deleted.unreadable = !names;
                     if (names) deleted.files = *names;
                     answer(std::move(deleted));
                 });
}

} // namespace halvoro
