#pragma once

#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/Json.h"
#include "core/support/ServerGateway.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvoro {

class Building;
class ServerPushes;

// The guests of a building, as the server keeps them: their list, their settings, their entry
// codes and the sessions signed in with them. Guests stay the server's JSON records, read and
// written by key. Only a user who may use the building's guest feature is served; for anyone
// else nothing is sent, whatever screen asks.
class GuestService : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ServerGateway& server;
        ServerPushes& pushes;
        // The web application a guest link leads to ("https://host", no trailing slash).
        QString webApplication;
    };
    using Outcome = BuildingSettingsService::Outcome;
    using Done = std::function<void(Outcome)>;
    // A JSON answer; none when the request failed, was refused or did not read.
    using Answer = std::function<void(std::optional<Json>)>;

    // A dynamic code is asked anew this often while its dialog is open.
    static constexpr std::int64_t kDynamicCodeRefreshMs = 170000;

    GuestService(Parts parts);

    // The guest records of `building` (objects only, in reply order).
    void guests(const Building& building, Answer answer) const;
    // Saves `guest`'s settings; accepted only on "ok".
    void save(const Building& building, const Json& guest, Done done) const;
    // The guest's entry link; a new code (the old one revoked) when `fresh`.
    void link(const Building& building, const Json& guest, bool fresh,
              std::function<void(std::optional<QString>)> answer) const;
    // The guest's active sessions: the reply's "session" list.
    void sessions(const Building& building, const Json& guest, Answer answer) const;
    // Ends one session, or every session of the guest; `ended` hears whether the server
    // answered in JSON.
    void removeSession(const Building& building, const std::string& sessionId,
                       std::function<void(bool)> ended) const;
    void clearSessions(const Building& building, const Json& guest,
                       std::function<void(bool)> ended) const;

    // The save request's parameters, in the order the server reads them.
    static ServerGateway::Query saveQuery(const Json& guest, std::int64_t buildingId);
    // The link a code's uuid opens; a pushed code's link has a slash before its query.
    QString linkOf(const std::string& uuid, bool pushed) const;

Q_SIGNALS:
    // The server pushed a new code for the guest whose membership is `buildingUserId`.
    void linkPushed(std::int64_t buildingUserId, const QString& link);

private:
    Parts parts_;
};

} // namespace halvoro
