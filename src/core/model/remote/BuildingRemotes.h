#pragma once

#include "core/model/remote/RemoteList.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QRandomGenerator;

namespace halvoro {

class URRemote;

// A building's list of virtual remote controls, shared by its users through the server. What is
// kept here is all there is: the copies in the local store and on the server are kept in step
// by the services.
class BuildingRemotes : public QObject {
    Q_OBJECT

public:
    BuildingRemotes();
    // Draws the ids it gives from `random`.
    explicit BuildingRemotes(QRandomGenerator& random);
    BuildingRemotes(const BuildingRemotes&) = delete;
    BuildingRemotes& operator=(const BuildingRemotes&) = delete;
    ~BuildingRemotes();

    // The remotes in list order; empty until loaded.
    std::vector<std::shared_ptr<URRemote>> remoteList() const;
    // The list held, unreadable elements included; null until loaded.
    const RemoteList* list() const { return list_ ? &*list_ : nullptr; }
    bool loaded() const { return list_.has_value(); }
    // Elements of the list that did not read as remotes; kept and uploaded unchanged.
    std::size_t unreadableCount() const;
    // The version of the list held.
    std::int64_t version() const { return version_; }
    // The server's last answer to the version query was a number. Remotes can be saved and
    // deleted only while it is true.
    bool versionValid() const { return versionValid_; }

    // Holds `list`, read from the store or the server, as version `version`.
    void take(RemoteList list, std::int64_t version);
    void setVersionValid(bool valid) { versionValid_ = valid; }
    // Gives `remote` its building's id and its missing ids; true when an id was given.
    bool giveIds(URRemote& remote, std::int64_t buildingId);
    // Puts `remote`, given an id when it has none, in the place of the remote with its id or at
    // the end. False, changing nothing, until the list is loaded and the server's version is
    // known: an upload then could replace the server's list with a partial one.
    bool replaceOrAppend(std::shared_ptr<URRemote> remote);
    // Removes the remotes with the ids of `remotes`; false as `replaceOrAppend`.
    bool removeRemotes(const std::vector<std::shared_ptr<URRemote>>& remotes);
    // Tells the open screens that the list changed.
    void announceChange() const { Q_EMIT listChanged(); }

Q_SIGNALS:
    // The list was read, downloaded or saved: open screens redraw.
    void listChanged() const;

private:
    bool changeable() const { return versionValid_ && list_.has_value(); }

    QRandomGenerator& random_;
    std::optional<RemoteList> list_;
    std::int64_t version_ = 0;
    bool versionValid_ = false;
};

} // namespace halvoro
