/*
 * Drafts a package of one main board and its reserved boards, saves the reservation on the server
 * and uploads a default database to the main board. The draft checks uids against the version
 * catalogue and merges the server's answers. The service checks the user's rights before it calls
 * the server and hands back an upload already started, which fetches the default item types,
 * builds the database, puts the board among the user's extra devices and repeats its login while
 * the board is not connected. An upload refers to its service, which must outlive it.
 */
#include "core/services/packages/PackageService.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/catalogue/Version.h"
#include "core/model/session/Auth.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {
namespace {

// Board bus addresses start here; a package's boards follow it from 1.
constexpr std::int64_t firstBusAddress = 4352;
constexpr std::int64_t uploadTickMs = 1000;

std::string packageUid(const Json& entry) {
    const Json* uid = json::find(entry, "uid");
    return uid && uid->is_string() ? uid->get<std::string>() : std::string();
}

// The objects of the array under `key`; none when it is no array.
std::optional<std::vector<Json>> packageObjects(const Json& reply, const char* key) {
    // An empty array gives an empty list, which differs from nullopt: applyDetails clears the
    // reserved boards for the first and leaves them alone for the second.
    const Json* list = json::find(reply, key);
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<Json> objects;
    for (const Json& entry : *list)
        if (entry.is_object()) objects.push_back(entry);
    return objects;
}

// A reserved board's entry: its uid and its version's catalogue form.
Json packageEntry(const std::string& uid, const Version& version) {
    return Json{{"uid", uid}, {"version", version.toJson()}};
}

} // namespace

// Finds the first version, in list order, whose type name occurs anywhere in the uid. An empty
// type name is skipped because it would be found in any uid. The pointer belongs to an element of
// `versions`, which must stay alive while it is used.
const Version* versionOfUid(const Versions& versions, std::string_view uid) {
    for (const auto& version : versions)
        if (version && !version->typeName.empty() &&
            uid.find(version->typeName) != std::string_view::npos)
            return version.get();
    return nullptr;
}

// --- the draft

bool PackageDraft::mayLead(const Versions& versions, std::string_view uid) {
    const Version* version = versionOfUid(versions, uid);
    return version && version->subsetDevice == 1;
}

bool PackageDraft::mayJoin(const Versions& versions, std::string_view uid) const {
    // An empty list sets no limit, even for a uid without a known version; addSubBoard then
    // refuses that one as unknownUid.
    if (allowedSubVersions.empty()) return true;
    const Version* version = versionOfUid(versions, uid);
    if (!version) return false;
    return std::any_of(
        allowedSubVersions.begin(), allowedSubVersions.end(), [version](const Json& allowed) {
            const Json* id = json::find(allowed, "id");
            return id && id->is_number_integer() && id->get<std::int64_t>() == version->id;
        });
}

// Each part of the reply is taken on its own: a missing one leaves the draft's value as it was. A
// board's version comes from the local catalogue and replaces what the server sent under
// "version".
void PackageDraft::applyDetails(const Json& reply, const Versions& versions) {
    if (!reply.is_object()) return;
    const Json* device = json::find(reply, "device");
    if (device && device->is_object()) mainBoard = *device;
    if (auto allowed = packageObjects(reply, "subVersions")) allowedSubVersions = *allowed;
    const auto fromServer = packageObjects(reply, "reservedDevices");
    if (!fromServer) return;
    reserved.clear();
    for (Json entry : *fromServer) {
        const Version* version = versionOfUid(versions, packageUid(entry));
        // The reading stops here: the list holds the boards before this one.
        if (!version) return;
        entry["version"] = version->toJson();
        reserved.push_back(std::move(entry));
    }
    // Reached when each board had a known version; of three boards with the second unknown, the
    // list keeps one and this line is skipped.
    reservationReady = true;
}

PackageOutcome PackageDraft::addSubBoard(const std::string& uid, const Versions& versions) {
    if (!mayJoin(versions, uid)) return PackageOutcome::cannotJoin;
    const Version* version = versionOfUid(versions, uid);
    if (!version) return PackageOutcome::unknownUid;
    // The entry holds a uid and a version but no version_default_id of its own, which
    // packageVariantIds requires; applySaved adds the fields the server confirms.
    reserved.push_back(packageEntry(uid, *version));
    unsavedChanges = true;
    reservationReady = false;
    return PackageOutcome::done;
}

void PackageDraft::removeSubBoard(const std::string& uid) {
    std::erase_if(reserved, [&uid](const Json& entry) { return packageUid(entry) == uid; });
    unsavedChanges = true;
}

void PackageDraft::forgetMainBoard() {
    mainBoard.reset();
    allowedSubVersions.clear();
    reserved.clear();
}

// Merges the server's confirmation into the draft and returns how many boards it kept, which can
// be fewer than the draft holds: three reserved and two confirmed give 2, and the third entry is
// not marked "saved". Without a "reservedDevices" array the draft stays unchanged and the result
// is nullopt.
std::optional<std::size_t> PackageDraft::applySaved(const Json& reply) {
    const auto kept = packageObjects(reply, "reservedDevices");
    if (!kept) return std::nullopt;
    unsavedChanges = false;
    for (Json& entry : reserved) {
        const std::string uid = packageUid(entry);
        const auto confirmed = std::find_if(kept->begin(), kept->end(), [&uid](const Json& each) {
            return packageUid(each) == uid;
        });
        if (confirmed == kept->end()) continue;
        for (const auto& [key, value] : confirmed->items())
            entry[key] = value;
        entry["saved"] = true;
        reservationReady = true;
    }
    return kept->size();
}

// --- the database

std::vector<std::int64_t> packageVariantIds(const Json& mainBoard,
                                            const std::vector<Json>& reserved) {
    // Holds each id once, in the order first met: a main board of variant 7 with boards of 7, 9
    // and 7 gives 7, 9.
    std::vector<std::int64_t> ids;
    const auto take = [&ids](const Json& board) {
        const std::int64_t id = json::requiredInteger(board, "version_default_id");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    try {
        take(mainBoard);
        for (const Json& board : reserved)
            take(board);
    } catch (const std::exception& error) {
        throw PackageDatabaseError(std::string("a board has no variant: ") + error.what());
    }
    return ids;
}

std::string packageDatabase(Json& mainBoard, std::vector<Json>& reserved,
                            const std::vector<Json>& defaultItemTypes, const User& account) {
    // Pointers into `reserved`, valid because its size does not change here; the addresses are
    // written through them into the caller's boards.
    std::vector<Json*> boards{&mainBoard};
    for (Json& board : reserved)
        boards.push_back(&board);
    // Called for its exception: a board without a variant is refused before an address has been
    // written to one.
    packageVariantIds(mainBoard, reserved);
    try {
        Json devices = Json::array();
        Json items = Json::array();
        // Runs on across the boards, while "on" starts at 1 for each type of a board: counts 3 and
        // 2 give ids 1 to 5 with "on" 1, 2, 3, 1, 2.
        std::int64_t nextItemId = 1;
        for (std::size_t n = 0; n < boards.size(); ++n) {
            Json& board = *boards[n];
            // The main board gets 4353, the first reserved one 4354; set before the push_back,
            // which copies the board into the file.
            board["address"] = firstBusAddress + std::int64_t(n) + 1;
            devices.push_back(board);
            const std::int64_t variant = json::requiredInteger(board, "version_default_id");
            for (const Json& type : defaultItemTypes) {
                if (json::integer(type, "version_default_id", -1) != variant) continue;
                const std::int64_t count = json::integer(type, "default_add_count");
                if (count <= 0) continue;
                const std::int64_t typeId = json::requiredInteger(type, "item_type_id");
                const ItemType* kind = account.findItemType(typeId);
                if (!kind)
                    throw PackageDatabaseError("no item kind " + std::to_string(typeId) +
                                               " in the catalogue");
                for (std::int64_t i = 1; i <= count; ++i)
                    items.push_back(Json{{"id", nextItemId++},
                                         {"reg", 1},
                                         {"dt", kind->dt},
                                         {"ot", kind->ot},
                                         {"add", nullptr},
                                         {"on", i},
                                         {"log", 0},
                                         {"name", ""},
                                         {"options", nullptr},
                                         {"dId", json::integer(board, "id")}});
            }
        }
        const Json database{
            {"id", 1},
            {"dv", 1},
            {"bv", 1},
            {"defaultDB", true},
            {"uid", packageUid(mainBoard)},
            {"users",
             {{"uv", 0},
              {"admin", 1},
              {"emp", 1},
              {"building_id", 1},
              {"numbers", Json::array({Json{{"id", account.id}, {"number", account.mobile}}})}}},
            {"devices", devices},
            {"items", items}};
        // The package has no regions or shared items: the file writes both lists as null, and
        // every item in region 1 ("reg").
        return BoardDb::fromJson(database).toJsonText();
    } catch (const PackageDatabaseError&) {
        throw;
    } catch (const std::exception& error) {
        throw PackageDatabaseError(error.what());
    }
}

// --- the upload

PackageUpload::PackageUpload(PackageService& service, Json mainBoard, std::vector<Json> reserved)
    : service_(service), mainBoard_(std::move(mainBoard)), reserved_(std::move(reserved)),
      ticks_(service.parts_.clock) {
    // These signals can tell of other boards too, so each slot compares with board_, which is null
    // until build has succeeded.
    connect(&service_.parts_.uploads, &AuthenticationManagement::boardLoggedIn, this,
            [this](const std::string& uid) {
                if (board_ && uid == board_->uid) Q_EMIT changed();
            });
    connect(&service_.parts_.sessions, &BoardSessions::connectionChanged, this,
            [this](const KnxDevice& board) {
                if (&board == board_.get()) Q_EMIT changed();
            });
    connect(&service_.parts_.uploads, &AuthenticationManagement::databaseUpdated, this,
            [this](const std::string& uid) {
                if (!board_ || uid != board_->uid) return;
                // board_ stays set after this: connected() and tick() still read it, and the stage
                // stays done.
                sent_ = Stage::done;
                dropBoard();
                Q_EMIT changed();
            });
}

PackageUpload::~PackageUpload() {
    close();
}

PackageUpload::Stage PackageUpload::connected() const {
    if (!board_) return Stage::none;
    const BoardSession* session = service_.parts_.sessions.find(*board_);
    const bool up = session && session->localUp();
    // A finished upload counts as connected even if the link has dropped since.
    return up || sent_ == Stage::done ? Stage::done : Stage::working;
}

void PackageUpload::close() {
    ticks_.stop();
    dropBoard();
}

void PackageUpload::dropBoard() {
    // Empties the whole list, and does nothing when the user is already gone.
    if (const auto& user = service_.parts_.auth.user) user->extraDevices.clear();
}

void PackageUpload::fail(Failure failure) {
    failure_ = failure;
    prepared_ = Stage::failed;
    Q_EMIT changed();
}

// The ticks may begin before there is a board, as tick returns until build sets one. A failure in
// here emits `changed` before upload() has returned the object, so its holder must read the stages
// rather than wait for the signal.
void PackageUpload::start() {
    ticks_.start(uploadTickMs, [this] { tick(); });
    if (!service_.mayManagePackages()) return fail(Failure::notAllowed);
    prepared_ = Stage::working;
    std::vector<std::int64_t> variants;
    try {
        variants = packageVariantIds(mainBoard_, reserved_);
    } catch (const PackageDatabaseError& error) {
        AppLogger::e(QStringLiteral("package database: %1").arg(error.what()));
        return fail(Failure::badPackage);
    }
    // The answer can come after the upload is destroyed: self_ is then gone and the lock fails.
    // The lock holds the pointer, not the upload.
    std::weak_ptr<PackageUpload*> alive = self_;
    service_.parts_.server.callWithBody(
        Urls::getVersionDefaultItemTypes, Json{{"versionDefaultIds", variants}}, true,
        [alive](std::optional<QByteArray> body) {
            const auto self = alive.lock();
            if (!self) return;
            const auto types = packageObjects(answerJson(body), "versionDefaultItemType");
            if (!types) return (*self)->fail(Failure::noAnswer);
            (*self)->build(*types);
        });
}

void PackageUpload::build(const std::vector<Json>& defaultItemTypes) {
    const auto user = service_.parts_.auth.user;
    // Checked again, since the user may have logged out while the answer was under way.
    if (!user) return fail(Failure::notAllowed);
    std::shared_ptr<KnxDevice> board;
    try {
        database_ = QByteArray::fromStdString(
            packageDatabase(mainBoard_, reserved_, defaultItemTypes, *user));
        // Read after packageDatabase, which has put the bus address into mainBoard_.
        board = KnxDevice::fromJson(mainBoard_);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("package database: %1").arg(error.what()));
        return fail(Failure::badPackage);
    }
    board->defaultDatabase = database_;
    // The board leads a building of its own, which this user administers.
    building_ = std::make_shared<Building>(std::string(), 1);
    building_->deviceId = board->id;
    building_->devices = {board};
    building_->isAdmin = true;
    // A plain pointer: building_ keeps the building alive for the board.
    board->building = building_.get();
    board_ = board;
    user->extraDevices.push_back(board);
    prepared_ = Stage::done;
    sent_ = Stage::working;
    Q_EMIT changed();
    service_.parts_.boardLink.sendLogin(*board_);
}

void PackageUpload::tick() {
    if (!board_) return;
    if (service_.parts_.uploads.databaseUploaded(*board_)) sent_ = Stage::done;
    // The board may come up later: asked again (the link spaces its logins).
    if (sent_ != Stage::done && connected() != Stage::done)
        service_.parts_.boardLink.sendLogin(*board_);
}

// --- the service

PackageService::PackageService(Parts parts) : parts_(parts) {}

// Guest state is read in two ways and either refuses, even for an administrator; otherwise one of
// the two roles is enough.
bool PackageService::mayManagePackages(const User* user) {
    return user && !user->isGuest() && !user->guest &&
           (user->isEmployeeDevices() || user->isAdminRole());
}

bool PackageService::mayManagePackages() const {
    return mayManagePackages(parts_.auth.user.get());
}

// Without a user the list is empty, so mayLead accepts no uid.
Versions PackageService::versions() const {
    return parts_.auth.user ? parts_.auth.user->versions : Versions();
}

namespace {

// Adapts an answer to the gateway: a body that does not yield a JSON object becomes noAnswer
// without a reply.
ServerGateway::Answer packageAnswer(PackageService::Answer answer) {
    return [answer = std::move(answer)](std::optional<QByteArray> body) {
        Json reply = answerJson(body);
        if (!reply.is_object()) return answer(PackageOutcome::noAnswer, std::nullopt);
        answer(PackageOutcome::done, std::move(reply));
    };
}

} // namespace

// A refusal calls `answer` before this method returns, so the caller must be ready for it at once;
// only a uid that may lead reaches the server.
void PackageService::lookUp(const std::string& uid, Answer answer) {
    if (!mayManagePackages()) return answer(PackageOutcome::notAllowed, std::nullopt);
    if (!PackageDraft::mayLead(versions(), uid))
        return answer(PackageOutcome::cannotLead, std::nullopt);
    parts_.server.call(Urls::deviceReservationDetails, {{"uid", uid}}, true,
                       packageAnswer(std::move(answer)));
}

void PackageService::save(const PackageDraft& draft, Answer answer) {
    if (!mayManagePackages()) return answer(PackageOutcome::notAllowed, std::nullopt);
    if (!draft.mainBoard) return answer(PackageOutcome::cannotLead, std::nullopt);
    // Only the uids are sent; the server's reply comes back through `answer`, in the form
    // PackageDraft::applySaved reads.
    Json uids = Json::array();
    for (const Json& entry : draft.reserved)
        uids.push_back(packageUid(entry));
    parts_.server.callWithBody(
        Urls::deviceReservation,
        Json{{"uid", packageUid(*draft.mainBoard)}, {"reservedDevices", uids}}, true,
        packageAnswer(std::move(answer)));
}

// The boards are taken by value: packageDatabase writes addresses into the upload's own copies,
// not into the draft's entries.
std::unique_ptr<PackageUpload> PackageService::upload(Json mainBoard, std::vector<Json> reserved) {
    std::unique_ptr<PackageUpload> upload(
        new PackageUpload(*this, std::move(mainBoard), std::move(reserved)));
    upload->start();
    return upload;
}

} // namespace halvoro
