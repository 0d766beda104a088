#pragma once

#include "core/model/board/BoardMarks.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/services/ReplyNotifier.h"
#include "core/support/Json.h"

#include <QHostAddress>

#include <cstdint>
#include <functional>
#include <string>

namespace halvoro {

class AppRoutes;
class Auth;
class AuthFlows;
class BoardLinkKeeper;
class BoardMessageRouter;
class FtpTransfers;
class KnxDevice;
class ServerGateway;
class ServerSettings;
struct AppSettings;

// What the boards' session replies ask of the services: a board that leads its building and
// holds an older database gets it written, a newer one has the account synchronised; the server
// settings are written to a board once per run; a board whose certificate is not valid gets one.
// It also hands the replies that screens wait for (board search, a board's clock and location,
// logins, written databases) to them as signals.
class AuthenticationManagement final : public ReplyNotifier {
    Q_OBJECT
public:
    struct Parts {
        const Auth& auth;
        // The boards' logins and keep-alives, whose replies it acts on; their delayed work.
        BoardLinkKeeper& boardLink;
        BoardMessageRouter& messages;
        FtpTransfers& transfers;
        // The one-time database update and the synchronisation.
        AuthFlows& flows;
        // The boards behind shared items, written into the database.
        ServerGateway& server;
        AppRoutes& routes;
        // The firmware server's address.
        const AppSettings& settings;
        const ServerSettings& serverSettings;
    };

    explicit AuthenticationManagement(Parts parts);

    // The database version a board that leads its building reports against the one the server
    // holds for it: an older one gets the database written, a newer one has the account
    // synchronised once per run. While the one-time update is due it is always written, and a
    // board carrying a package's database gets it until it was written.
    void checkVersion(std::int64_t reportedDv, KnxDevice& board);
    // Writes the board database (or the board's preset one) to a board that leads its building
    // or carries a preset, 2 s from now; not while one is being written to it.
    void updateDevice(KnxDevice& board);
    // Writes the server settings to a board once per run, pointing its firmware downloads at
    // the firmware server; `done` runs when the transfer ended. Nothing without settings that
    // read, or with a settings version of 1 or less.
    void sendServerConfig(KnxDevice& board, std::function<void()> done);
    // The database was written to this board record in this run.
    bool databaseUploaded(const KnxDevice& board) const { return databaseUploaded_.marked(board); }
    bool serverSettingsSent(const KnxDevice& board) const {
        return serverSettingsSent_.marked(board);
    }

    // COMM_SYS_GET_INFO: a board's identity report, matched to music players by name.
    void handleGetInfoCommand(const Json& reply);

Q_SIGNALS:
    // COMM_SEARCH_BOARD, COMM_SYS_GET_TIME and COMM_SYS_SET_LOCATION replies, for the screen
    // that asked; with nobody listening they are logged and dropped. A search reply comes with
    // the address it was sent from.
    void boardSearchAnswered(const Json& reply, const QHostAddress& from);
    void boardTimeAnswered(const Json& reply);
    void boardLocationAnswered(const Json& reply);
    // A board accepted a login (`boardUid`: the board the reply names).
    void boardLoggedIn(const std::string& boardUid);
    // The database was written to the board with this uid.
    void databaseUpdated(const std::string& boardUid);
    // A board reported an invalid certificate: the certificate service prepares one, once per
    // board record.
    void certificateNeeded(KnxDevice& board);

private:
    void registerRoutes(BoardMessageRouter& messages);
    void startCertificate(KnxDevice& board);
    void uploadDatabase(KnxDevice& board);
    void sendDatabase(KnxDevice& board, const std::string& path, const QByteArray& bytes);

    Parts parts_;
    BoardDbWriter databases_;
    BoardMarks databaseUploaded_;
    BoardMarks serverSettingsSent_;
};

} // namespace halvoro
