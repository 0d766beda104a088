#pragma once

#include "core/support/ClockTimer.h"
#include "core/support/Json.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class Auth;
class AuthenticationManagement;
class BoardLinkKeeper;
class BoardSessions;
class Building;
class Clock;
class KnxDevice;
class ServerGateway;
class User;
class Version;

using Versions = std::vector<std::shared_ptr<Version>>;

// The board version of a uid: the first catalogue entry whose type name occurs in the uid;
// null when none does. An entry with an empty type name matches nothing.
const Version* versionOfUid(const Versions& versions, std::string_view uid);

// What a package request ended in.
enum class PackageOutcome {
    done,
    // The signed-in user is no device staff; nothing was sent.
    notAllowed,
    // The uid's version takes no sub-boards (or the uid matches no version); nothing was sent.
    cannotLead,
    // The uid's version may not be a sub-board of this main board; nothing was added.
    cannotJoin,
    // The uid matches no version; nothing was added.
    unknownUid,
    // No answer, or one that does not read.
    noAnswer,
};

// A package being put together: a main board looked up on the server and the sub-boards
// reserved for it, as the server holds them and as the user changes them.
struct PackageDraft {
    // The server's "device" object of the main board; none until a lookup found one.
    std::optional<Json> mainBoard;
    // The versions (objects with "id") that may be sub-boards; empty: any.
    std::vector<Json> allowedSubVersions;
    // Objects with "uid" and "version" (the version's catalogue form); the server's keys as well
    // once read from or confirmed by it, and "saved" true when a save confirmed them.
    std::vector<Json> reserved;
    // The list differs from what the server last confirmed.
    bool unsavedChanges = false;
    // The list is as the server holds it: the package may be sent.
    bool reservationReady = false;

    bool mainBoardFound() const { return mainBoard.has_value(); }
    bool maySend() const { return mainBoard && !reserved.empty() && reservationReady; }

    // Whether a board of `uid` may lead a package: its version takes sub-boards.
    static bool mayLead(const Versions& versions, std::string_view uid);
    // Whether a board of `uid` may be a sub-board of this main board.
    bool mayJoin(const Versions& versions, std::string_view uid) const;

    // Reads the server's package details in order, stopping where a part fails to read (a
    // reserved board of no known version, say); what was read before stays.
    void applyDetails(const Json& reply, const Versions& versions);
    // Appends a sub-board (the same uid may be added twice): unsaved, and not ready to send.
    PackageOutcome addSubBoard(const std::string& uid, const Versions& versions);
    // Removes every entry of `uid`; the list is unsaved, whether it may be sent is unchanged.
    void removeSubBoard(const std::string& uid);
    // Forgets the main board and its lists.
    void forgetMainBoard();
    // Reads a save's answer: the confirmed entries take the server's keys and "saved". Gives
    // how many entries the server confirmed; none when the answer has no list.
    std::optional<std::size_t> applySaved(const Json& reply);
};

// The package's board database is not to be had from this package.
class PackageDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The variant ids of a package's boards, main board first, each once.
std::vector<std::int64_t> packageVariantIds(const Json& mainBoard,
                                            const std::vector<Json>& reserved);

// The default board database of a package: the main board, then the reserved boards, numbered
// on the bus from 4353 (written into their objects as "address"), each given the default items
// of its variant, numbered from 1 across the package. Throws PackageDatabaseError for a board
// without a variant id, a default item of a kind the catalogue lacks, or a board that does not
// read.
std::string packageDatabase(Json& mainBoard, std::vector<Json>& reserved,
                            const std::vector<Json>& defaultItemTypes, const User& account);

class PackageService;

// One sending of a package's database to its main board: the database is prepared, then a
// temporary board of the user's (outside any building) carries it until the board logs in and
// the link writes it as "/0:/default_db.json". The temporary board leaves the user's boards when
// the database was written, at `close` and at the latest with this object.
class PackageUpload : public QObject {
    Q_OBJECT
public:
    // A stage as shown: not begun, under way, done, or failed for good.
    enum class Stage { none, working, done, failed };
    enum class Failure {
        none,
        notAllowed,
        // The default items could not be fetched.
        noAnswer,
        // A board or default item of the package does not make a database.
        badPackage,
    };

    ~PackageUpload() override;

    Stage prepared() const { return prepared_; }
    Stage connected() const;
    Stage sent() const { return sent_; }
    Failure failure() const { return failure_; }
    // The database written to the board once prepared.
    const QByteArray& database() const { return database_; }
    // The temporary board; null until prepared.
    KnxDevice* board() const { return board_.get(); }
    // Takes the temporary board off the user's boards and stops watching it.
    void close();

Q_SIGNALS:
    // A stage changed.
    void changed();

private:
    friend class PackageService;
    PackageUpload(PackageService& service, Json mainBoard, std::vector<Json> reserved);
    void start();
    void build(const std::vector<Json>& defaultItemTypes);
    void fail(Failure failure);
    void tick();
    void dropBoard();

    PackageService& service_;
    Json mainBoard_;
    std::vector<Json> reserved_;
    Stage prepared_ = Stage::none;
    Stage sent_ = Stage::none;
    Failure failure_ = Failure::none;
    QByteArray database_;
    std::shared_ptr<Building> building_;
    std::shared_ptr<KnxDevice> board_;
    ClockTimer ticks_;
    // Answers to a request of an upload that has gone find nothing.
    std::shared_ptr<PackageUpload*> self_ = std::make_shared<PackageUpload*>(this);
};

// Packages on the maker's server, for its device staff only ("employee_devices" and "admin",
// never a guest): a main board looked up by uid with the sub-boards it may take and has
// reserved, the reservation saved, and the package's default database sent to the main board.
// Anyone else is refused here, whatever screen asks.
class PackageService : public QObject {
    Q_OBJECT
public:
    struct Parts {
        const Auth& auth;
        ServerGateway& server;
        BoardLinkKeeper& boardLink;
        BoardSessions& sessions;
        // Writes the database at the board's login and says when it was written.
        AuthenticationManagement& uploads;
        Clock& clock;
    };
    using Answer = std::function<void(PackageOutcome, std::optional<Json> reply)>;

    explicit PackageService(Parts parts);

    static bool mayManagePackages(const User* user);
    bool mayManagePackages() const;
    // The signed-in user's board versions; empty without one.
    Versions versions() const;

    // The package details of the main board `uid`: its "device", "subVersions" and
    // "reservedDevices".
    void lookUp(const std::string& uid, Answer answer);
    // Saves the draft's reserved uids for its main board; the answer's "reservedDevices" are
    // those the server kept.
    void save(const PackageDraft& draft, Answer answer);
    // Starts preparing and sending the package's database.
    std::unique_ptr<PackageUpload> upload(Json mainBoard, std::vector<Json> reserved);

private:
    friend class PackageUpload;
    Parts parts_;
};

} // namespace halvoro
