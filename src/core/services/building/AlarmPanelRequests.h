#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvoro {

class AuthFlows;
class ServerGateway;

// What the server keeps of an alarm panel: its users and their codes, its phone numbers, and
// the change of a user's own code. Each request answers once: accepted only when the server
// says "ok"; anything else (a refusal, a reply that is not JSON, no reply) changes nothing.
// After an accepted change the account is synchronised, which brings the panel's new options.
// The codes travel in the request's body, never in its address.
class AlarmPanelRequests {
public:
    struct Parts {
        ServerGateway& server;
        AuthFlows& flows;
    };
    using Done = std::function<void(bool accepted)>;

    explicit AlarmPanelRequests(Parts parts) : parts_(parts) {}

    // Asks the server to send the signed-in user a code for changing their panel code.
    void askCodeChange(std::int64_t buildingId, std::int64_t panelId, Done done) const;
    // Sets the user's new code; `done` hears true once the account is synchronised.
    void changeCode(std::int64_t buildingId, std::int64_t panelId, const std::string& verification,
                    const std::string& code, Done done) const;
    void addUser(std::int64_t panelId, std::int64_t userId, const std::string& code,
                 Done done) const;
    void setAdmin(std::int64_t panelId, std::int64_t userId, Done done) const;
    void deleteUser(std::int64_t panelId, std::int64_t userId, Done done) const;
    void setCallReceive(std::int64_t panelId, std::int64_t userId, bool on, Done done) const;
    // Adds a number, or changes the one with `numberId`.
    void saveNumber(std::int64_t panelId, const std::string& name, const std::string& mobile,
                    bool call, std::optional<std::int64_t> numberId, Done done) const;
    void deleteNumber(std::int64_t panelId, std::int64_t numberId, Done done) const;

private:
    Parts parts_;
};

} // namespace halvoro
