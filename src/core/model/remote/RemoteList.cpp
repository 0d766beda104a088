/*
 * Turns a JSON array into ordered entries and back. An entry holds either a parsed remote or the
 * raw element, and a null `remote` pointer tells which. Remotes are handed out as shared pointers,
 * so a change made through one shows in the next `toJson`.
 */
#include "core/model/remote/RemoteList.h"

#include "core/model/remote/URRemote.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro {

RemoteList RemoteList::fromJson(const Json& array) {
    RemoteList list;
    list.entries_.reserve(array.size());
    for (const Json& element : array) {
        // The catch sits inside the loop so that one bad record costs neither its neighbours nor
        // its own place in the order.
        try {
            list.entries_.push_back({std::make_shared<URRemote>(URRemote::fromJson(element)), {}});
        } catch (const std::exception& error) {
            AppLogger::d(QStringLiteral("a remote kept unread: %1").arg(error.what()));
            list.entries_.push_back({nullptr, element});
        }
    }
    return list;
}

Json RemoteList::toJson() const {
    Json array = Json::array();
    // `unreadable` is dereferenced when `remote` is null, so an entry must never have both empty.
    for (const Entry& entry : entries_)
        array.push_back(entry.remote ? entry.remote->toJson() : *entry.unreadable);
    return array;
}

std::vector<std::shared_ptr<URRemote>> RemoteList::remotes() const {
    std::vector<std::shared_ptr<URRemote>> out;
    for (const Entry& entry : entries_)
        if (entry.remote) out.push_back(entry.remote);
    return out;
}

std::size_t RemoteList::unreadableCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.remote; }));
}

void RemoteList::replaceOrAppend(std::shared_ptr<URRemote> remote) {
    // `remote` must not be null. Unread entries are skipped, so a raw element with the same id
    // stays beside the new remote.
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.remote && entry.remote->id == remote->id;
    });
    if (same != entries_.end())
        same->remote = std::move(remote);
    else
        entries_.push_back({std::move(remote), {}});
}

void RemoteList::removeId(const std::string& remoteId) {
    std::erase_if(entries_,
                  [&](const Entry& entry) { return entry.remote && entry.remote->id == remoteId; });
}

} // namespace halvoro
