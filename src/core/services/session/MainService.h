#pragma once

#include "core/model/board/BoardMarks.h"
#include "core/model/ticket/CrmInfo.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class AuthFlows;
class Auth;
class AppRoutes;
class CertificateManager;
class CommunicationManager;
class FtpTransfers;
class KnxDevice;
class SecureValues;
class ServerGateway;
class ServerSettings;
class StorageManager;
class User;
struct AppStatics;

// The server-side services of a signed-in session besides signing in: the status request (the
// server's clock, the broker settings' version, each building's status, the server's
// messages), the server settings with their enciphered cache (which start the broker link), the
// first-run check after an update and the support desk's data. Every answer arrives on the
// event loop; failures leave what was there.
class MainService {
public:
    struct Parts {
        Auth& auth;
        StorageManager& store;
        // Where the settings are cached: they hold the broker's password.
        SecureValues& secrets;
        ServerGateway& server;
        CommunicationManager& boards;
        // Replaced by every download or cache read that reads.
        ServerSettings& serverSettings;
        AuthFlows& flows;
        AppRoutes& routes;
        const AppStatics& statics;
        // Board certificates: the transfers of files to and from boards and the server's
        // signing. Without either no board certificate is prepared.
        FtpTransfers* fileTransfers = nullptr;
        CertificateManager* certificates = nullptr;
    };

    // How a board file step ended.
    template <typename T> struct DeviceFileResult {
        // None without an error: the step did not run, the same transfer being under way.
        std::optional<T> value = std::nullopt;
        std::optional<std::string> error = std::nullopt;
        // The error is the wait's time limit (or the transfer's own silence limit).
        bool timedOut = false;
    };
    // A board file step waits this long at most.
    static constexpr std::int64_t kDeviceFileTimeoutMs = 30'000;

    explicit MainService(Parts parts);
    ~MainService();
    MainService(const MainService&) = delete;
    MainService& operator=(const MainService&) = delete;

    // Ids of the server's messages the user asked not to see again.
    std::vector<std::int64_t> hiddenMessages;
    // A message dialog has closed in this run: the dashboard no longer opens them by itself.
    bool messagesShown = false;
    // The support desk's value list (ticket status and section names), from the "CrmInfo" cache.
    std::vector<CrmInfo> crmInfoList;
    // Uids of the boards whose certificate is being prepared.
    std::set<std::string> certificatesInProgress;

    // Asks for the server's status once the server is reachable; nothing for a guest.
    void getStatus();
    void readHiddenMessages();
    void writeHiddenMessages();
    // Adds `id` to the hidden messages, drops repeated ids and writes the list.
    void hideMessage(std::int64_t id);
    // The settings from the cache, else from the server; downloads again when the status named
    // a newer version than the cached one.
    void loadServerSettings();
    void downloadServerSettings();
    // After the first run of a newer version, or without a readable cache, asks for the support
    // desk's data; else reads its cache.
    void checkIfAppUpdated();
    // The support desk's data, nothing for a guest: the marks of answered tickets, and the
    // value list (ticket status and section names) under "crmInfo", kept as the "CrmInfo" cache.
    void getCrmInfo();

    // For a board that reported an invalid certificate: reads the board's signing request
    // ("/0:/csr.txt"), has the server sign it and writes the certificate back
    // ("/0:/deviceCert"). Once per board record; every outcome is logged, none shown.
    void prepareDeviceCert(KnxDevice& board);
    // A preparation of this board record's certificate ended, whatever its result: it is not
    // tried again (a synchronisation's new record is).
    bool certificateAttempted(const KnxDevice& board) const {
        return certificateAttempted_.marked(board);
    }
    // Reads the board's signing request as it is stored.
    void _receiveDeviceFile(KnxDevice& board,
                            std::function<void(DeviceFileResult<QByteArray>)> done);
    // Writes `bytes` as the board's certificate; the value is the transfer's result code.
    void _sendDeviceFile(KnxDevice& board, const QByteArray& bytes,
                         std::function<void(DeviceFileResult<std::int64_t>)> done);

    // The settings of a text from the server, which may carry raw line breaks and lone
    // backslashes inside its texts: those are escaped, while valid JSON escapes keep their
    // meaning. None when the text is no JSON object even then.
    static std::optional<Json> readSettingsText(std::string_view text);

private:
    void takeCrmValues(const Json& reply);
    // The status reply applied to `user`; stops at the first entry that does not read.
    void applyStatus(const Json& reply, User& user);
    // Takes `text` as the settings when it reads; false when it does not.
    bool takeSettings(const std::string& text);
    void cacheSettings();
    // Starts a board file step through `start`, which hands the transfer's completion on;
    // `done` hears the first completion, or the time limit.
    template <typename T>
    void awaitDeviceFile(const std::function<void(std::function<void(DeviceFileResult<T>)>)>& start,
                         std::function<void(DeviceFileResult<T>)> done);

    Parts parts_;
    BoardMarks certificateAttempted_;
    // Answers that arrive after this service went find it gone.
    std::shared_ptr<MainService*> self_;
};

} // namespace halvoro
