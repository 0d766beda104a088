#pragma once

#include "core/support/Json.h"
#include "core/support/ServerGateway.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

class AppRoutes;
class AuthFlows;
class Building;
class User;
class UsersService;

// A building user's (or a guest access level's) rights and regions as the user dialog saves
// them, and the other changes of a building's users: removing one and handing the building's
// administration to another person. Only the building's administrator (not support staff) may
// save or remove a user; a guest access level may also be saved by a member with the guest
// right. The service refuses anyone else whatever screen asks, and nothing changes unless the
// server says "ok".
class UserAccessService : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ServerGateway& server;
        UsersService& users;
        AuthFlows& flows;
        AppRoutes& routes;
    };
    enum class Outcome {
        accepted,
        // Saving a user the building already has (the server's "existing").
        existing,
        // The signed-in user may not do this; nothing was sent.
        notAllowed,
        // The server answered something else.
        refused,
        // No answer, or one that does not read.
        noAnswer,
    };
    using Done = std::function<void(Outcome)>;
    // Rights in the order the dialog shows and sends them: key and whether it is granted.
    using Rights = std::vector<std::pair<std::string, bool>>;

    // Who is saved: a building user (by mobile, with the code the server sent to that number)
    // or, with `guest`, a guest access level named `guestName`.
    struct Draft {
        std::int64_t userId = 0;
        std::string mobile{};
        std::string name{};
        std::string code{};
        bool guest = false;
        std::string guestName{};
    };

    // The mobile number the server expects for a guest access level.
    static constexpr const char* kGuestMobile = "09000000000";

    explicit UserAccessService(Parts parts);

    // The rights a user of `building` can be given: "scene"; "sms" with a GSM module; "remote"
    // with a universal remote; "guest".
    static std::vector<std::string> accessKeys(const Building& building);
    // `user`'s rights as they stand: its own flags, and "guest" when the signed-in `account`
    // lists the user among those holding the guest right.
    static Rights initialRights(const Building& building, const User& user, const User& account);
    // Ticks the building's regions the user may see: those of its list, or all of them when it
    // has none.
    static void markRegions(Building& building, const User& user);
    // The ids of the building's ticked regions, in the building's order.
    static std::vector<std::int64_t> tickedRegions(const Building& building);
    // The save request's parameters, in the server's order.
    static ServerGateway::Query saveQuery(const Building& building, const Draft& draft,
                                          const std::vector<std::int64_t>& regions,
                                          const Rights& rights);

    // Whether the signed-in user may add users to the building (its owner and administrator).
    static bool mayAddUsers(const Building& building, const User& account);
    // Whether the signed-in user may edit and remove the building's users.
    static bool mayManageUsers(const Building& building);

    void saveUser(Building& building, const Draft& draft, const Rights& rights, Done done) const;
    // Removes the user; the building's list is reloaded once the server accepted.
    void removeUser(Building& building, std::int64_t userId, Done done) const;
    // Has the server send a code to `mobile` (of a user to add, or, without `adding`, of the
    // building's next administrator) and gives the reply's "content" map ("user_id" and "name"
    // of an existing account); none when nothing came back.
    void lookUpNumber(const std::string& mobile,
                      std::function<void(std::optional<Json> content)> answer,
                      bool adding = true) const;

    // Handing the building to another administrator: the number, the code sent there, the code
    // sent to the present administrator, and the next one's account (id -1 when it has none)
    // and name.
    struct AdminChange {
        std::string mobile;
        std::string code;
        std::string adminCode;
        std::int64_t userId = -1;
        std::string name;
    };
    // Whether the signed-in user may hand the building's administration on.
    static bool mayChangeAdmin(const Building& building) { return mayManageUsers(building); }
    // Confirms the code sent to the next administrator's number; the server then sends the
    // present administrator a code of its own.
    void confirmNewAdmin(const Building& building, const AdminChange& change, Done done) const;
    // The change request's parameters, in the server's order.
    static ServerGateway::Query adminChangeQuery(const Building& building,
                                                 const AdminChange& change);
    // Hands the building on; once the server accepted, the account is synchronised and the
    // application goes to the dashboard (`done` runs before that).
    void changeAdmin(const Building& building, const AdminChange& change, Done done) const;
    // Reloads the building's users from the server, then runs `done` whatever came back.
    void refreshUsers(const Building& building, std::function<void()> done) const;

private:
    Parts parts_;
};

} // namespace halvoro
