#include "core/model/remote/BuildingRemotes.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteListCodec.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/SessionContext.h"
#include "core/model/store/StorageManager.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonCodec.h"
#include "core/support/ServerGateway.h"
#include "core/support/Snackbar.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace halvoro {

namespace {
constexpr char kRemoteSaved[] = "ریموت با موفقیت ذخیره شد";
constexpr char kChangesSaved[] = "تغییرات با موفقیت ذخیره شد";
} // namespace

BuildingRemotes::BuildingRemotes(Building& building)
    : BuildingRemotes(building, *QRandomGenerator::global()) {}

BuildingRemotes::BuildingRemotes(Building& building, QRandomGenerator& random)
    : building_(building), random_(random) {}

BuildingRemotes::~BuildingRemotes() = default;

std::vector<std::shared_ptr<URRemote>> BuildingRemotes::remoteList() const {
    return list_ ? list_->remotes() : std::vector<std::shared_ptr<URRemote>>();
}

std::size_t BuildingRemotes::unreadableCount() const {
    return list_ ? list_->unreadableCount() : 0;
}

std::weak_ptr<Building> BuildingRemotes::owner() const {
    return building_.weak_from_this();
}

std::string BuildingRemotes::storeKey() const {
    return "Remotes_" + std::to_string(building_.id);
}

RemoteListCodec BuildingRemotes::codec() const {
    return RemoteListCodec(building_.cipher());
}

bool BuildingRemotes::hasUniversalRemote() const {
    return std::any_of(building_.items().begin(), building_.items().end(), [](const auto& item) {
        return dynamic_cast<const UniversalRemote*>(item.get()) != nullptr;
    });
}

void BuildingRemotes::remotesChanged() const {
    Q_EMIT listChanged();
}

void BuildingRemotes::loadRemotes() {
    list_.emplace();
    const SessionContext* context = building_.context;
    StorageManager* store = context ? context->store : nullptr;
    if (!store || !store->containsKey(storeKey())) {
        scheduleVersionCheck();
        return;
    }
    const RemoteListCodec::Stored stored = codec().readStored(store->readString(storeKey()));
    if (!stored.list) {
        AppLogger::d(QStringLiteral("the stored remote list does not read"));
        scheduleVersionCheck();
        return;
    }
    list_ = RemoteList::fromJson(*stored.list);
    version_ = parseDecimal(store->readString(storeKey() + "_version")).value_or(0);
    giveIdsInTurn(list_->remotes(), 0, [this, plain = stored.plain] {
        // A list kept in plain text is enciphered at once instead of at the next download.
        if (plain) saveRemotesToStorage();
        remotesChanged();
        scheduleVersionCheck();
    });
}

bool BuildingRemotes::giveIds(URRemote& remote) {
    remote.buildingId = building_.id;
    return remote.fillMissingIds(random_);
}

void BuildingRemotes::giveIdsInTurn(std::vector<std::shared_ptr<URRemote>> remotes,
                                    std::size_t next, std::function<void()> then) {
    while (next < remotes.size()) {
        std::shared_ptr<URRemote> remote = remotes[next++];
        if (giveIds(*remote)) {
            saveRemoteThen(remote, [this, remotes = std::move(remotes), next,
                                    then = std::move(then)]() mutable {
                giveIdsInTurn(std::move(remotes), next, std::move(then));
            });
            return;
        }
    }
    then();
}

void BuildingRemotes::scheduleVersionCheck() {
    const SessionContext* context = building_.context;
    if (!context || !context->clock) return;
    context->clock->singleShot(kVersionCheckDelayMs, [this, owner = owner()] {
        const auto building = owner.lock();
        if (building && hasUniversalRemote()) checkRemotesVersion();
    });
}

void BuildingRemotes::checkRemotesVersion() {
    const SessionContext* context = building_.context;
    if (!context || !context->server) return;
    const User* user = context->user();
    if (!user || user->guest) return;
    context->server->call(Urls::getRemotesVersion, {{"building_id", std::to_string(building_.id)}},
                          true, [this, owner = owner()](std::optional<QByteArray> body) {
                              if (const auto building = owner.lock()) takeVersionAnswer(body);
                          });
}

void BuildingRemotes::takeVersionAnswer(const std::optional<QByteArray>& body) {
    if (!body) return;
    const Json answer = parseJsonOrDiscarded(body->toStdString());
    if (answer.is_discarded()) return;
    versionValid_ = answer.is_number();
    // Only a whole number names a list: any other answer leaves list, version and store as
    // they are.
    if (!answer.is_number_integer() ||
        (answer.is_number_unsigned() &&
         answer.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())))
        return;
    const auto serverVersion = answer.get<std::int64_t>();
    if (serverVersion == 0 || serverVersion == version_) return;
    download(serverVersion);
}

void BuildingRemotes::download(std::int64_t serverVersion) {
    const SessionContext* context = building_.context;
    if (!context || !context->server) return;
    context->server->call(
        Urls::downloadRemotes,
        {{"building_id", std::to_string(building_.id)}, {"version", std::to_string(serverVersion)}},
        true, [this, owner = owner(), serverVersion](std::optional<QByteArray> body) {
            const auto building = owner.lock();
            if (building && body) takeDownload(serverVersion, *body);
        });
}

void BuildingRemotes::takeDownload(std::int64_t serverVersion, const QByteArray& body) {
    const JsonValue list = codec().readFile(body);
    if (!list) {
        AppLogger::d(QStringLiteral("the downloaded remote list does not read"));
        return;
    }
    list_ = RemoteList::fromJson(*list);
    // The uploads run side by side; each sends the list as it is when it starts.
    for (const auto& remote : list_->remotes())
        if (giveIds(*remote)) saveRemote(remote);
    version_ = serverVersion;
    saveRemotesToStorage();
    remotesChanged();
}

void BuildingRemotes::saveRemotesToStorage() {
    const SessionContext* context = building_.context;
    if (!list_ || !context || !context->store) return;
    const std::string text = codec().writeStored(list_->toJson());
    if (text.empty()) return;
    context->store->writeString(storeKey() + "_version", std::to_string(version_));
    context->store->writeString(storeKey(), text);
}

void BuildingRemotes::saveRemote(std::shared_ptr<URRemote> remote) {
    saveRemoteThen(std::move(remote), {});
}

void BuildingRemotes::saveRemoteThen(std::shared_ptr<URRemote> remote, std::function<void()> then) {
    // Before the list was loaded or the server answered, an upload could replace the server's
    // list with a partial one.
    if (!versionValid_ || !list_ || !remote) {
        if (then) then();
        return;
    }
    if (remote->id.empty()) remote->createId(random_);
    list_->replaceOrAppend(std::move(remote));
    upload(kRemoteSaved, std::move(then));
}

void BuildingRemotes::deleteRemotes(const std::vector<std::shared_ptr<URRemote>>& remotes) {
    if (!versionValid_ || !list_) return;
    for (const auto& remote : remotes)
        if (remote) list_->removeId(remote->id);
    upload(kChangesSaved, {});
}

std::optional<QByteArray> BuildingRemotes::uploadFile() const {
    try {
        return codec().writeFile(list_->toJson());
    } catch (const CipherError& error) {
        AppLogger::e(QStringLiteral("the remote list is not enciphered: %1").arg(error.what()));
        return std::nullopt;
    }
}

void BuildingRemotes::upload(std::string savedMessage, std::function<void()> then) {
    const SessionContext* context = building_.context;
    std::optional<QByteArray> file;
    if (context && context->server) file = uploadFile();
    if (!file) {
        if (then) then();
        return;
    }
    context->server->upload(Urls::uploadRemotes, {{"building_id", std::to_string(building_.id)}},
                            "remotes", *file,
                            [this, owner = owner(), savedMessage = std::move(savedMessage),
                             then = std::move(then)](bool uploaded) {
                                const auto building = owner.lock();
                                if (!building) return;
                                if (uploaded) {
                                    const SessionContext* now = building_.context;
                                    if (now && now->snackbar)
                                        now->snackbar->displaySnackbar({}, savedMessage);
                                    checkRemotesVersion();
                                    remotesChanged();
                                }
                                if (then) then();
                            });
}

} // namespace halvoro
