#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Auth;
class AuthFlows;
class ServerGateway;
class Snackbar;

// Keeps a building's user list in step with the server: reloads it, removes one user, and
// admits a guest who asked to enter.
class UsersService {
public:
    struct Parts {
        Auth& auth;
        ServerGateway& server;
        const Snackbar& snackbar;
        AuthFlows& flows;
    };
    // "ok" when done, none when it failed.
    using Done = std::function<void(std::optional<std::string> result)>;

    explicit UsersService(Parts parts);
    ~UsersService();
    UsersService(const UsersService&) = delete;
    UsersService& operator=(const UsersService&) = delete;

    // Replaces the building's users by the server's list, its administrator first, and keeps
    // the session. A reply that does not read, or a building the account lacks, changes nothing.
    void refreshUsers(std::int64_t buildingId, Done done);
    // Asks the server to take the user out of the building; the caller reloads the list.
    void removeUser(std::int64_t buildingId, std::int64_t userId, Done done);
    // The administrator admits the guest of request `requestId` to the building as `name`.
    void admitGuest(std::int64_t buildingId, const std::string& requestId, const std::string& name);

private:
    Parts parts_;
    // Answers that arrive after this service went find it gone.
    std::shared_ptr<UsersService*> self_;
};

} // namespace halvoro
