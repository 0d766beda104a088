#pragma once

#include "core/services/buildingsettings/BoardWifiService.h"
#include "core/support/GeoPoint.h"
#include "core/support/Json.h"
#include "core/support/ServerGateway.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class AuthFlows;
class AuthenticationManagement;
class BoardLinkKeeper;
class Building;
class Camera;
class CameraRegion;
class Clock;
class CommandRouter;
class EspManager;
class KnxDevice;

// What a building's settings ask of its main board and of the server: the building's name, the
// support staff's access, the boards' restart, the board's clock and the building's charge. Only
// a building's administrator may rename it, grant or cancel support access, set the board's
// clock and read or increase its charge; the service refuses anyone else whatever screen asks. A
// server request counts as accepted only when the server says "ok"; anything else changes nothing.
class BuildingSettingsService : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ServerGateway& server;
        CommandRouter& router;
        BoardLinkKeeper& boardLink;
        AuthenticationManagement& boardReplies;
        Clock& clock;
        // Saves the account once a camera list changed.
        AuthFlows& flows;
        EspManager& wifiReplies;
    };
    // Why a request ended as it did.
    enum class Outcome {
        accepted,
        // The signed-in user is not the building's administrator (or asked for what no one may);
        // nothing was sent.
        notAllowed,
        // The server answered something other than "ok".
        refused,
        // No answer, or one that does not read.
        noAnswer,
    };
    using Done = std::function<void(Outcome)>;

    // After setting the board's clock, it is read back this long later.
    static constexpr int kReadBackDelayMs = 2000;

    explicit BuildingSettingsService(Parts parts);

    // Renames the building on the server; its record takes the name once the server accepted.
    void rename(Building& building, const std::string& name, Done done) const;
    // Reads the minutes of support access left into the building. Nothing is asked of a
    // building without support staff (`done` hears noAnswer).
    void readSupportTime(Building& building, Done done) const;
    // Grants (or renews) support access for `minutes`: the first call, without `code`, has the
    // server send the administrator a code; the second, with it, grants the access, which the
    // building then counts.
    void enableSupport(Building& building, std::int64_t minutes,
                       const std::optional<std::string>& code, Done done) const;
    // Ends support access: the main board first, and the server once the board answered; the
    // building counts 0 minutes once the server accepted. Without a main board nothing is sent.
    void cancelSupport(Building& building, Done done);
    // Restarts every board of the building through its main board; false without one.
    bool restartBoards(const Building& building) const;

    // Asks the main board for its clock; the answer reaches `onTime` of `watchBoardTime`.
    void askBoardTime(const Building& building) const;
    // Every complete clock a main board reports, until `context` goes.
    void watchBoardTime(QObject* context, std::function<void(const QDateTime&)> onTime) const;
    // The server's clock; none when it did not answer with a complete one.
    void askServerTime(std::function<void(std::optional<QDateTime>)> answer) const;
    // Sets the main board's clock to `time` and reads it back 2 s later.
    Outcome setBoardTime(const Building& building, const QDateTime& time) const;

    // The clock of a board's time reply ("time": year after 2000, month, date, hour, minutes,
    // seconds); none unless all are integers of a real date and time.
    static std::optional<QDateTime> boardTimeOf(const Json& reply);
    // The clock of the server's information reply ("time": year, month, day, hour, minute,
    // second).
    static std::optional<QDateTime> serverTimeOf(const Json& reply);

    // Every valid location the main board reports with its clock, until `context` goes.
    void watchBoardLocation(QObject* context, std::function<void(GeoPoint)> onLocation) const;
    // Stores `point` on the main board; once the board confirmed it, and only while `context`
    // lives, the building takes it as its location (`stored` runs) and the server is told
    // (`done` hears how). A later call replaces a confirmation still awaited. Only the
    // administrator may; without a main board nothing is sent.
    Outcome setBoardLocation(Building& building, GeoPoint point, QObject* context,
                             std::function<void()> stored, Done done);

    // A new recording device as typed; a text never typed is none.
    struct CameraForm {
        std::int64_t typeId = 0;
        std::string name{};
        std::string ip{};
        std::string port{};
        std::string username{};
        std::string password{};
    };
    // The building's devices and their links to regions, changed on the server; the server's
    // answer replaces the building's list and the account is saved. Only a user with the
    // building's camera right may.
    void addCamera(Building& building, const CameraForm& form, Done done) const;
    void removeCamera(Building& building, std::int64_t cameraId, Done done) const;
    void addCameraToRegion(Building& building, const Camera& camera, std::int64_t regionId,
                           const std::optional<std::string>& param1,
                           const std::optional<std::string>& param2, Done done) const;
    void removeCameraFromRegion(Building& building, std::int64_t linkId, Done done) const;
    // The least amount, in toman, a building's charge is increased by.
    static constexpr std::int64_t kMinimumCharge = 5000;
    // The building's charge balance; `logs` are its latest transactions as the server lists
    // them, none when it lists none.
    using BalanceDone = std::function<void(Outcome, std::optional<Json> logs)>;
    // Reads the building's charge balance into the building. An answer without a "balance"
    // is refused; one whose "balance" is no integer counts as no answer.
    void readBalance(Building& building, BalanceDone done) const;
    // Moves `amount` toman from the user's wallet into the building's charge; the building
    // takes the new balance the server answers, read as readBalance reads it. Less than
    // kMinimumCharge is not allowed.
    void increaseBalance(Building& building, std::int64_t amount, Done done) const;

    // The main board's Wi-Fi and the manual connection of any board.
    BoardWifiService& wifi() { return wifi_; }

private:
    void supportCancelledOnBoard(KnxDevice& board);
    void boardLocationAnswered(const Json& reply);
    void sendCameraRequest(Building& building, Urls endpoint, ServerGateway::Query query,
                           bool links, Done done) const;

    Parts parts_;
    BoardWifiService wifi_{{parts_.router, parts_.wifiReplies}};
    // The buildings whose support access is being cancelled, by their main board's uid, each
    // with who waits for the server's answer.
    std::map<std::string, std::pair<std::weak_ptr<Building>, Done>> cancelling_;
    // The location the main board was last asked to store, with who waits for it.
    struct PendingLocation {
        std::weak_ptr<Building> building;
        GeoPoint point;
        QPointer<QObject> context;
        std::function<void()> stored;
        Done done;
    };
    std::optional<PendingLocation> pendingLocation_;
};

} // namespace halvoro
