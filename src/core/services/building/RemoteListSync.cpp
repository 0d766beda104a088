/*
 * Keeps the list in `building.remotes` matched with the local store and the server. Loading takes
 * the stored list, gives missing ids and then schedules a version check; a differing version leads
 * to a download that replaces the list and is stored. Changes are made in memory and uploaded
 * whole, and a successful upload runs the version check again, which brings back the list under
 * its new version. Timers and server replies lock the building before touching it but use `this`
 * directly, so this object must outlive them.
 */
#include "core/services/building/RemoteListSync.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteListCodec.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/Auth.h"
#include "core/model/store/StorageManager.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonCodec.h"
#include "core/support/ServerGateway.h"
#include "core/support/Snackbar.h"

#include <algorithm>
#include <limits>

namespace halvoro {

namespace {

constexpr char kRemoteSaved[] = "ریموت با موفقیت ذخیره شد";
constexpr char kChangesNotSaved[] = "تغییرات ذخیره نشد، لطفا دوباره تلاش کنید";
constexpr char kChangesSaved[] = "تغییرات با موفقیت ذخیره شد";
constexpr char kRemotesRestored[] = "ریموتها با موفقیت بازنشانی شدند";
constexpr char kRemotesNotSaved[] = "خطا در ذخیره ریموتها";
constexpr char kWarning[] = "اخطار";

// Building 12 gives "Remotes_12" for the list and, with the ending added by the callers,
// "Remotes_12_version" for its version.
std::string remotesStoreKey(const Building& building) {
    return "Remotes_" + std::to_string(building.id);
}

std::string buildingIdOf(const Building& building) {
    return std::to_string(building.id);
}

RemoteListCodec codecOf(const Building& building) {
    return RemoteListCodec(building.cipher());
}

bool hasUniversalRemote(const Building& building) {
    return std::any_of(building.items().begin(), building.items().end(),
                       [](const auto& item) { return item && item->carriesRemotes(); });
}

// The list enciphered for the server; none when the cipher fails (logged).
std::optional<QByteArray> uploadFile(const Building& building) {
    try {
        // The building must hold a list by now: callers come here after a change to it succeeded
        // or, in a restore, after loaded() held.
        return codecOf(building).writeFile(building.remotes.list()->toJson());
    } catch (const CipherError& error) {
        AppLogger::e(QStringLiteral("the remote list is not enciphered: %1").arg(error.what()));
        return std::nullopt;
    }
}

// The version a version answer names: only a whole number names one.
std::optional<std::int64_t> versionNamed(const Json& answer) {
    // 7 names a version; 7.5, 7.0 and the text "7" do not.
    if (!answer.is_number_integer()) return std::nullopt;
    // An unsigned value above 9223372036854775807 does not fit the signed type and would come out
    // as another number, so it names no version either.
    if (answer.is_number_unsigned() &&
        answer.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return answer.get<std::int64_t>();
}

} // namespace

RemoteListSync::RemoteListSync(Parts parts) : parts_(parts) {}

void RemoteListSync::load(Building& building) {
    BuildingRemotes& remotes = building.remotes;
    // Starts from an empty list under the version already held, so a missing or unreadable stored
    // copy leaves no earlier remotes behind.
    remotes.take(RemoteList(), remotes.version());
    const std::string key = remotesStoreKey(building);
    if (!parts_.store.containsKey(key)) {
        scheduleVersionCheck(building);
        return;
    }
    const RemoteListCodec::Stored stored =
        codecOf(building).readStored(parts_.store.readString(key));
    if (!stored.list) {
        AppLogger::d(QStringLiteral("the stored remote list does not read"));
        scheduleVersionCheck(building);
        return;
    }
    // A stored version that does not parse counts as 0, so any other version the server names
    // differs from it and is downloaded.
    remotes.take(RemoteList::fromJson(*stored.list),
                 parseDecimal(parts_.store.readString(key + "_version")).value_or(0));
    // The bare reference to `building` rests on `upload`, which drops its callback once the
    // building is gone.
    giveIdsInTurn(building, remotes.remoteList(), 0, [this, &building, plain = stored.plain] {
        // A list kept in plain text is enciphered at once instead of at the next download.
        if (plain) saveToStorage(building);
        building.remotes.announceChange();
        scheduleVersionCheck(building);
    });
}

// Walks a copy of the list, because an upload's version check may replace the building's own list
// before the walk ends. With three remotes of which only the second lacks ids, the first is passed
// over, the second is uploaded with `next` already at 2, and the callback resumes at the third
// before `then` runs.
void RemoteListSync::giveIdsInTurn(Building& building, Remotes remotes, std::size_t next,
                                   std::function<void()> then) {
    while (next < remotes.size()) {
        std::shared_ptr<URRemote> remote = remotes[next++];
        if (building.remotes.giveIds(*remote, building.id)) {
            storeRemote(building, remote,
                        [this, &building, remotes = std::move(remotes), next,
                         then = std::move(then)](bool) mutable {
                            // The upload's outcome is ignored: a failed one has told the user
                            // already, and the remaining remotes still get their ids.
                            giveIdsInTurn(building, std::move(remotes), next, std::move(then));
                        });
            return;
        }
    }
    then();
}

void RemoteListSync::scheduleVersionCheck(Building& building) {
    parts_.clock.singleShot(kVersionCheckDelayMs, [this, owner = building.weak_from_this()] {
        const auto alive = owner.lock();
        // The items are looked at when the timer fires, so a universal remote added during the
        // delay counts.
        if (alive && hasUniversalRemote(*alive)) checkVersion(*alive);
    });
}

void RemoteListSync::checkVersion(Building& building) {
    const User* user = parts_.auth.user.get();
    if (!user || user->guest) return;
    parts_.server.call(Urls::getRemotesVersion, {{"building_id", buildingIdOf(building)}}, true,
                       [this, owner = building.weak_from_this()](std::optional<QByteArray> body) {
                           if (const auto alive = owner.lock()) takeVersionAnswer(*alive, body);
                       });
}

void RemoteListSync::takeVersionAnswer(Building& building, const std::optional<QByteArray>& body) {
    if (!body) return;
    const Json answer = parseJsonOrDiscarded(body->toStdString());
    if (answer.is_discarded()) return;
    // restoreRemotes relies on this flag. Any number sets it, 0 included, and other JSON clears
    // it; no reply, or one that is not JSON, leaves it as it was.
    building.remotes.setVersionValid(answer.is_number());
    // Any other answer than a whole number leaves list, version and store as they are.
    const std::optional<std::int64_t> serverVersion = versionNamed(answer);
    // Versions are compared for difference, not order: with 9 held, a server at 7 is downloaded
    // too. A server version of 0 never starts a download.
    if (!serverVersion || *serverVersion == 0 || *serverVersion == building.remotes.version())
        return;
    download(building, *serverVersion);
}

void RemoteListSync::download(Building& building, std::int64_t serverVersion) {
    parts_.server.call(
        Urls::downloadRemotes,
        {{"building_id", buildingIdOf(building)}, {"version", std::to_string(serverVersion)}}, true,
        [this, owner = building.weak_from_this(), serverVersion](std::optional<QByteArray> body) {
            const auto alive = owner.lock();
            if (alive && body) takeDownload(*alive, serverVersion, *body);
        });
}

void RemoteListSync::takeDownload(Building& building, std::int64_t serverVersion,
                                  const QByteArray& body) {
    const JsonValue list = codecOf(building).readFile(body);
    if (!list) {
        AppLogger::d(QStringLiteral("the downloaded remote list does not read"));
        // The version held stays too, so the next check still sees a difference and asks again.
        return;
    }
    BuildingRemotes& remotes = building.remotes;
    // The downloaded list takes the place of the one held; the two are not merged.
    remotes.take(RemoteList::fromJson(*list), serverVersion);
    // The uploads run side by side; each sends the list as it is when it starts.
    for (const auto& remote : remotes.remoteList())
        if (remotes.giveIds(*remote, building.id)) storeRemote(building, remote, {});
    // Stored after the ids are given, so the stored copy has them even if an upload fails.
    saveToStorage(building);
    remotes.announceChange();
}

void RemoteListSync::saveToStorage(const Building& building) {
    const RemoteList* list = building.remotes.list();
    if (!list) return;
    const std::string text = codecOf(building).writeStored(list->toJson());
    // Leaving before either write keeps the earlier stored list together with the version that
    // belongs to it.
    if (text.empty()) return;
    const std::string key = remotesStoreKey(building);
    parts_.store.writeString(key + "_version", std::to_string(building.remotes.version()));
    parts_.store.writeString(key, text);
}

void RemoteListSync::saveRemote(Building& building, std::shared_ptr<URRemote> remote, Saved saved) {
    // `saved` is passed as a copy because it is needed again below: storeRemote does not run it
    // when it returns false, so the refusal is told here.
    if (storeRemote(building, std::move(remote), saved)) return;
    // Kept in memory all the same; the user must not take it for stored.
    parts_.snackbar.displaySnackbar({}, kNotSaved);
    if (saved) saved(false);
}

bool RemoteListSync::storeRemote(Building& building, std::shared_ptr<URRemote> remote,
                                 Saved saved) {
    if (!building.remotes.replaceOrAppend(std::move(remote))) return false;
    upload(building, {kRemoteSaved, kNotSaved}, std::move(saved));
    return true;
}

void RemoteListSync::restoreRemotes(Building& building, const Remotes& remotes, Saved saved) {
    BuildingRemotes& list = building.remotes;
    if (!list.loaded() || !list.versionValid()) {
        parts_.snackbar.displaySnackbar(kWarning, kNotRestorable);
        if (saved) saved(false);
        return;
    }
    for (const auto& remote : remotes)
        list.replaceOrAppend(remote);
    // Stored under the version held before the merge; the check after a successful upload fetches
    // the new one.
    saveToStorage(building);
    list.announceChange();
    upload(building, {kRemotesRestored, kRemotesNotSaved, kWarning}, std::move(saved));
}

void RemoteListSync::deleteRemotes(Building& building, const Remotes& remotes) {
    // Nothing is uploaded or said when removeRemotes returns false. The store is not written here;
    // it follows with the download after the upload.
    if (building.remotes.removeRemotes(remotes))
        upload(building, {kChangesSaved, kChangesNotSaved}, {});
}

// The texts in `told` are kept as bare pointers until the reply comes, so they must be constants
// that last, like those at the top.
void RemoteListSync::upload(Building& building, Outcomes told, Saved then) {
    const std::optional<QByteArray> file = uploadFile(building);
    if (!file) {
        parts_.snackbar.displaySnackbar(told.failedTitle, told.failed);
        if (then) then(false);
        return;
    }
    parts_.server.upload(
        Urls::uploadRemotes, {{"building_id", buildingIdOf(building)}}, "remotes", *file,
        [this, owner = building.weak_from_this(), told, then = std::move(then)](bool uploaded) {
            const auto alive = owner.lock();
            // With the building gone, nothing is shown and `then` does not run, so code waiting on
            // it must not need the call for cleaning up.
            if (!alive) return;
            if (uploaded) {
                parts_.snackbar.displaySnackbar({}, told.saved);
                // The upload's reply carries no version, only success, so the server is asked for
                // it. A changed number downloads the list again, and that is what renews the
                // stored copy.
                checkVersion(*alive);
                alive->remotes.announceChange();
            } else {
                // The change stays in the list held, but the user must not take it for stored.
                parts_.snackbar.displaySnackbar(told.failedTitle, told.failed);
            }
            if (then) then(uploaded);
        });
}

} // namespace halvoro
