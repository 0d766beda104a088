#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "core/support/JsonCodec.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro::fakeapi {

class ApiData;
struct Account;
struct GuestSession;

// Whose token an endpoint asks for.
enum class Access { open, user, guest, userOrGuest };

// The holder of the request's token.
struct Caller {
    Account* account = nullptr;
    GuestSession* guest = nullptr;
};

// A request the server refuses, with its answer; handlers throw it from deep inside.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(ApiReply answer) : std::runtime_error("refused"), reply(std::move(answer)) {}
    ApiReply reply;
};

// The endpoints of the API by path, each with the token it asks for.
class ApiRoutes {
public:
    using Handler = std::function<ApiReply(const ApiRequest&, const Caller&)>;

    // Which listener the table serves: the main one, or the one that asks every client for a
    // certificate of the test CA.
    enum class Listener { main, mutualTls };

    explicit ApiRoutes(ApiData& data, Listener listener = Listener::main);

    // 404 for a path no endpoint starts, 401 without the token the endpoint asks for.
    ApiReply serve(ApiRequest& request) const;

private:
    struct Route {
        std::string path;
        Access access;
        Handler handler;
    };
    void add(std::string path, Access access, Handler handler);
    // The endpoint whose path is the request's or begins it up to a "/".
    const Route* match(std::string_view path) const;
    bool admits(Access access, const ApiRequest& request, Caller& caller) const;

    void addSessionRoutes();
    void addGuestRoutes();
    void addBuildingRoutes();
    void addAdminChangeRoutes();
    void addBuildingSettingsRoutes();
    void addCameraRoutes();
    void addItemRoutes();
    void addLayoutRoutes();
    void addTicketRoutes();
    void addSharingRoutes();
    void addSecurityRoutes();
    void addCertificateRoutes();
    void addMapTileRoutes();
    void addIrDatabaseRoutes();
    void addMusicLibraryRoutes();
    void addWalletRoutes();
    void addPackageRoutes();
    void addMutualTlsRoutes();

    ApiData& data_;
    std::vector<Route> routes_;
};

// The decimal integer `text` is, alone.
std::optional<std::int64_t> parseInteger(std::string_view text);
// Parameters, or the validation answer the server gives without them.
std::string required(const ApiRequest& request, std::string_view name);
std::int64_t requiredInteger(const ApiRequest& request, std::string_view name);
// The caller's building `buildingId`: one of the account's, or the guest's own.
Json& callersBuilding(ApiData& data, const Caller& caller, std::int64_t buildingId);
// The server's own clock, as it names times.
std::string serverTime(const char* format = "yyyy-MM-dd HH:mm:ss");

} // namespace halvoro::fakeapi
