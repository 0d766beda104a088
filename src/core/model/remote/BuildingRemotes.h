#pragma once

#include "core/model/remote/RemoteList.h"

#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QRandomGenerator;

namespace halvoro {

class Building;
class RemoteListCodec;
class URRemote;

// A building's list of virtual remote controls, shared by its users through the server: kept
// enciphered in the local store so that it is usable at once, downloaded when the server's
// version differs, uploaded whole after every change. Its store, server, clock and message line
// are those of the building's session; without a session, or without a server, the steps that
// need them do nothing. The asynchronous steps need the building held by a shared_ptr, and
// drop their work when it is gone.
class BuildingRemotes : public QObject {
    Q_OBJECT

public:
    explicit BuildingRemotes(Building& building);
    // Draws the ids it gives from `random`.
    BuildingRemotes(Building& building, QRandomGenerator& random);
    BuildingRemotes(const BuildingRemotes&) = delete;
    BuildingRemotes& operator=(const BuildingRemotes&) = delete;
    ~BuildingRemotes();

    // The remotes in list order; empty until loaded.
    std::vector<std::shared_ptr<URRemote>> remoteList() const;
    bool loaded() const { return list_.has_value(); }
    // Elements of the list that did not read as remotes; kept and uploaded unchanged.
    std::size_t unreadableCount() const;
    // The version of the list held.
    std::int64_t version() const { return version_; }
    // The server's last answer to the version query was a number. Remotes can be saved and
    // deleted only while it is true.
    bool versionValid() const { return versionValid_; }

    // Reads the stored list, gives missing ids, and checks the server's version 5 s later when
    // the building has a universal remote item.
    void loadRemotes();
    // Asks the server for its version and downloads its list when the version differs. A guest
    // never asks.
    void checkRemotesVersion();
    // Stores the version and the enciphered list.
    void saveRemotesToStorage();
    // Puts `remote` in the place of the remote with its id, or at the end, and uploads the list.
    void saveRemote(std::shared_ptr<URRemote> remote);
    // Removes the remotes with the ids of `remotes` and uploads the list.
    void deleteRemotes(const std::vector<std::shared_ptr<URRemote>>& remotes);

    static constexpr std::int64_t kVersionCheckDelayMs = 5000;

Q_SIGNALS:
    // The list was read, downloaded or saved: open screens redraw.
    void listChanged() const;

private:
    std::weak_ptr<Building> owner() const;
    std::string storeKey() const;
    RemoteListCodec codec() const;
    bool hasUniversalRemote() const;
    void remotesChanged() const;

    // Gives `remote` the building's id and its missing ids; true when an id was given.
    bool giveIds(URRemote& remote);
    // Gives ids to remotes[next...] one after the other, each upload done before the next
    // remote, then runs `then`.
    void giveIdsInTurn(std::vector<std::shared_ptr<URRemote>> remotes, std::size_t next,
                       std::function<void()> then);
    void saveRemoteThen(std::shared_ptr<URRemote> remote, std::function<void()> then);
    // Uploads the list; on success shows `savedMessage` and checks the version. `then` runs
    // when the upload ends either way.
    void upload(std::string savedMessage, std::function<void()> then);
    // The list enciphered for the server; none when the cipher fails (logged).
    std::optional<QByteArray> uploadFile() const;
    void scheduleVersionCheck();
    void takeVersionAnswer(const std::optional<QByteArray>& body);
    void download(std::int64_t serverVersion);
    void takeDownload(std::int64_t serverVersion, const QByteArray& body);

    Building& building_;
    QRandomGenerator& random_;
    std::optional<RemoteList> list_;
    std::int64_t version_ = 0;
    bool versionValid_ = false;
};

} // namespace halvoro
