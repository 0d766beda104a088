#pragma once

#include "core/services/buildingsettings/BoardWifiService.h"
#include "core/support/Json.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class AuthenticationManagement;
class BoardLinkKeeper;
class Building;
class Clock;
class CommandRouter;
class EspManager;
class KnxDevice;
class ServerGateway;

// What a building's settings ask of its main board and of the server: the building's name, the
// support staff's access, the boards' restart and the board's clock. Only a building's
// administrator may rename it, grant or cancel support access and set the board's clock; the
// service refuses anyone else whatever screen asks. A server request counts as accepted only
// when the server says "ok"; anything else changes nothing.
class BuildingSettingsService : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ServerGateway& server;
        CommandRouter& router;
        BoardLinkKeeper& boardLink;
        AuthenticationManagement& boardReplies;
        Clock& clock;
        EspManager& wifiReplies;
    };
    // Why a request ended as it did.
    enum class Outcome {
        accepted,
        // The signed-in user is not the building's administrator; nothing was sent.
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

    // The main board's Wi-Fi and the manual connection of any board.
    BoardWifiService& wifi() { return wifi_; }

private:
    void supportCancelledOnBoard(KnxDevice& board);

    Parts parts_;
    BoardWifiService wifi_{{parts_.router, parts_.wifiReplies}};
    // The buildings whose support access is being cancelled, by their main board's uid, each
    // with who waits for the server's answer.
    std::map<std::string, std::pair<std::weak_ptr<Building>, Done>> cancelling_;
};

} // namespace halvoro
