#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Auth;
class Building;
class Clock;
class ServerGateway;
class Snackbar;
class StorageManager;
class URRemote;

// Keeps each building's list of virtual remotes in step with the local store, where it is kept
// enciphered so that it is usable at once, and with the server: downloaded when the server's
// version differs, uploaded whole after every change. A guest never asks the server. Work that
// answers later is dropped when its building is gone.
class RemoteListSync {
public:
    struct Parts {
        StorageManager& store;
        ServerGateway& server;
        Clock& clock;
        const Snackbar& snackbar;
        const Auth& auth;
    };

    static constexpr std::int64_t kVersionCheckDelayMs = 5000;
    // What the snackbar says when a remote could not be stored on the server.
    static constexpr char kNotSaved[] = "ریموت ذخیره نشد، لطفا دوباره تلاش کنید";

    explicit RemoteListSync(Parts parts);

    // Reads the stored list, gives missing ids, and checks the server's version 5 s later when
    // the building has a universal remote item.
    void load(Building& building);
    // Asks the server for its version and downloads its list when the version differs.
    void checkVersion(Building& building);
    // Stores the version and the enciphered list.
    void saveToStorage(const Building& building);
    // Whether a save reached the server: false when the list could not be changed or uploaded.
    using Saved = std::function<void(bool saved)>;

    // Puts `remote` in the place of the remote with its id, or at the end, and uploads the list;
    // `saved` (when set) learns how that ended.
    void saveRemote(Building& building, std::shared_ptr<URRemote> remote, Saved saved = {});
    // What a restore says: the list was not read from the server yet, so nothing was restored.
    static constexpr char kNotRestorable[] =
        "فهرست ریموتها هنوز از سرور خوانده نشده است؛ چیزی بازنشانی نشد";
    // Puts each of `remotes` (ids given to those without) in the place of the remote with its
    // id, or at the end, stores the list and uploads it once. Refused as a whole, the list
    // unchanged and the refusal said, until the list and the server's version are known (an
    // upload then would replace the server's list with a partial one). A failed upload keeps the
    // merged list here and in the store and says the server did not take it.
    void restoreRemotes(Building& building, const std::vector<std::shared_ptr<URRemote>>& remotes,
                        Saved saved);
    // Removes the remotes with the ids of `remotes` and uploads the list.
    void deleteRemotes(Building& building, const std::vector<std::shared_ptr<URRemote>>& remotes);

private:
    using Remotes = std::vector<std::shared_ptr<URRemote>>;

    // Gives ids to remotes[next...] one after the other, each upload done before the next
    // remote, then runs `then`.
    void giveIdsInTurn(Building& building, Remotes remotes, std::size_t next,
                       std::function<void()> then);
    // Puts `remote` in the list and uploads it; false, changing nothing and saying nothing,
    // while the list cannot be changed (`saved` then never runs).
    bool storeRemote(Building& building, std::shared_ptr<URRemote> remote, Saved saved);
    // What the snackbar says when an upload ends.
    struct Outcomes {
        const char* saved;
        const char* failed;
        const char* failedTitle = "";
    };
    // Uploads the list; on success shows `told.saved` and checks the version, on failure shows
    // `told.failed`. `then` runs when the upload ends either way, or at once when there is
    // nothing to upload.
    void upload(Building& building, Outcomes told, Saved then);
    void scheduleVersionCheck(Building& building);
    void takeVersionAnswer(Building& building, const std::optional<QByteArray>& body);
    void download(Building& building, std::int64_t serverVersion);
    void takeDownload(Building& building, std::int64_t serverVersion, const QByteArray& body);

    Parts parts_;
};

} // namespace halvoro
