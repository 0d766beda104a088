/*
 * Holds one building's remote list with its version and a flag for whether the server's version is
 * known. Loading hands a whole list to `take`; the changing methods refuse until both a list and
 * the flag are there. Changes here touch memory alone, so callers save, upload and call
 * `announceChange` themselves.
 */
#include "core/model/remote/BuildingRemotes.h"

#include "core/model/remote/URRemote.h"

#include <QRandomGenerator>

namespace halvoro {

BuildingRemotes::BuildingRemotes() : BuildingRemotes(*QRandomGenerator::global()) {}

BuildingRemotes::BuildingRemotes(QRandomGenerator& random) : random_(random) {}

BuildingRemotes::~BuildingRemotes() = default;

std::vector<std::shared_ptr<URRemote>> BuildingRemotes::remoteList() const {
    return list_ ? list_->remotes() : std::vector<std::shared_ptr<URRemote>>();
}

std::size_t BuildingRemotes::unreadableCount() const {
    return list_ ? list_->unreadableCount() : 0;
}

void BuildingRemotes::take(RemoteList list, std::int64_t version) {
    list_ = std::move(list);
    version_ = version;
}

bool BuildingRemotes::giveIds(URRemote& remote, std::int64_t buildingId) {
    remote.buildingId = buildingId;
    return remote.fillMissingIds(random_);
}

bool BuildingRemotes::replaceOrAppend(std::shared_ptr<URRemote> remote) {
    if (!changeable() || !remote) return false;
    // The id must exist before the lookup: an empty one would match another remote without an id
    // and replace it.
    if (remote->id.empty()) remote->createId(random_);
    list_->replaceOrAppend(std::move(remote));
    return true;
}

bool BuildingRemotes::removeRemotes(const std::vector<std::shared_ptr<URRemote>>& remotes) {
    if (!changeable()) return false;
    // The caller's pointers keep each id string alive while `removeId`, which takes it by
    // reference, erases the entry.
    for (const auto& remote : remotes)
        if (remote) list_->removeId(remote->id);
    return true;
}

} // namespace halvoro
