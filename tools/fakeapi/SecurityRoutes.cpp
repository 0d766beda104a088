// The alarm panels' users, phone numbers and codes, kept in the panel items' options.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/protocol/wire/Cipher.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>

namespace halvoro::fakeapi {
namespace {

// The one answer for every failed check in these routes, whether the panel, the user or the code
// was wrong.
ApiReply refused() {
    return ApiReply::json({{"msg", "error"}});
}

// The length must match exactly. The characters are taken as unsigned because std::isdigit is
// undefined for negative values.
bool digits(const std::string& text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A panel code as the server keeps it: enciphered under its user's own mobile number.
std::string enciphered(const std::string& code, const std::string& mobile) {
    // The key is the Base64 text of the mobile number, so the same number is needed again to read
    // the code back.
    const std::string key = QByteArray::fromStdString(mobile).toBase64().toStdString();
    return Cipher(key).encryptStringWithZeroPadding(code);
}

// The caller's alarm panel with this item id and the building holding it.
struct Panel {
    // Both refer into the caller's account data, so writing through them changes the account
    // itself. They hold only while the lists of buildings and items are not resized.
    Json& building;
    Json& options;
};

// Searches only the buildings of the caller's own account, so a panel held elsewhere is not found,
// just like an id that does not exist.
std::optional<Panel> callersPanel(const Caller& caller, std::int64_t panelId) {
    if (!caller.account) return std::nullopt;
    Json& buildings = caller.account->user["buildings"];
    if (!buildings.is_array()) return std::nullopt;
    for (Json& building : buildings)
        for (Json& item : building["items"])
            if (item.is_object() && item.value("id", Json()) == panelId) {
                // Missing or malformed options are replaced by empty ones here, so the routes can
                // loop over the three lists and append to them without checking. This happens even
                // if the route then refuses.
                if (!item["options"].is_object()) item["options"] = Json::object();
                Json& options = item["options"];
                for (const char* list : {"users", "contacts", "sensors"})
                    if (!options[list].is_array()) options[list] = Json::array();
                return Panel{building, options};
            }
    return std::nullopt;
}

// Looks among the people of the building, who are known by "id"; being one of them does not mean
// being on the panel.
Json* memberOf(Json& building, std::int64_t userId) {
    for (Json& member : building["users"])
        if (member.is_object() && member.value("id", Json()) == userId) return &member;
    return nullptr;
}

// Looks among the panel's own users, who are known by "user_id". The pointer holds until that list
// grows or shrinks.
Json* panelUser(Json& options, std::int64_t userId) {
    for (Json& user : options["users"])
        if (user.value("user_id", Json()) == userId) return &user;
    return nullptr;
}

// Needs a caller with an account; the handlers call it only after callersPanel has found a panel,
// which implies one.
std::int64_t callerId(const Caller& caller) {
    return caller.account->user.value("id", std::int64_t(0));
}

} // namespace

void ApiRoutes::addSecurityRoutes() {
    add("/api/building/security/changePasswordVerification", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "security_id"));
            // The caller must already be on the panel to be sent a code.
            if (!panel || !panelUser(panel->options, callerId(caller))) return refused();
            // Sent as a sign-in code is: the test control lists it.
            const std::string code = data_.accounts.sendCode(caller.account->mobile);
            // One code is kept per mobile number, so asking again replaces the code before it.
            data_.panelCodeChecks[caller.account->mobile] = code;
            data_.announce("code " + caller.account->mobile + " " + code);
            return ApiReply::ok();
        });
    add("/api/building/security/changePassword", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "security_id"));
            const std::string code = required(request, "password");
            const auto check = data_.panelCodeChecks.find(caller.account->mobile);
            // A wrong verification code or a password that is not four digits is refused before
            // the erase below, so the caller can try again with the same code.
            if (!panel || check == data_.panelCodeChecks.end() ||
                check->second != required(request, "verification") || !digits(code, 4))
                return refused();
            // The code works once. It is used up before the lookups that follow, so a refusal
            // there means asking for a new one.
            data_.panelCodeChecks.erase(check);
            Json* user = panelUser(panel->options, callerId(caller));
            // Two records are needed: the panel user holds the code, and the building member holds
            // the mobile number it is enciphered under.
            Json* member = memberOf(panel->building, callerId(caller));
            if (!user || !member) return refused();
            (*user)["password"] = enciphered(code, member->value("mobile", ""));
            return ApiReply::ok();
        });
    add("/api/building/security/addUser", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "id"));
            const std::int64_t userId = requiredInteger(request, "user_id");
            const std::string code = required(request, "password");
            // Only someone who already belongs to the building can be added to its panel.
            Json* member = panel ? memberOf(panel->building, userId) : nullptr;
            // A member is found only if the panel was, so `panel` may be used after the first
            // test. The second keeps a user from being listed twice.
            if (!member || panelUser(panel->options, userId) || !digits(code, 4)) return refused();
            // A new user starts without admin rights and without calls; makeAdmin and userCall set
            // those later.
            panel->options["users"].push_back(
                {{"user_id", userId},
                 {"is_admin", 0},
                 {"call", 0},
                 {"password", enciphered(code, member->value("mobile", ""))}});
            return ApiReply::ok();
        });
    add("/api/building/security/makeAdmin", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "security_id"));
            const std::int64_t userId = requiredInteger(request, "id");
            // Checked before the loop, because an unknown id would otherwise take the rights from
            // everyone and give them to no one.
            if (!panel || !panelUser(panel->options, userId)) return refused();
            // The whole list is rewritten, so the former admin loses the role in the same step.
            for (Json& user : panel->options["users"])
                user["is_admin"] = user.value("user_id", Json()) == userId ? 1 : 0;
            return ApiReply::ok();
        });
    add("/api/building/security/deleteUser", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "security_id"));
            const std::int64_t userId = requiredInteger(request, "id");
            Json* user = panel ? panelUser(panel->options, userId) : nullptr;
            // The admin cannot be deleted; makeAdmin has to pass the role to another user first.
            if (!user || user->value("is_admin", 0) == 1) return refused();
            Json& users = panel->options["users"];
            users.erase(std::remove(users.begin(), users.end(), *user), users.end());
            return ApiReply::ok();
        });
    // Only the exact text "true" in "checked" turns calls on; "1" or a missing parameter turns
    // them off.
    add("/api/building/security/userCall", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "security_id"));
            Json* user =
                panel ? panelUser(panel->options, requiredInteger(request, "id")) : nullptr;
            if (!user) return refused();
            (*user)["call"] = request.param("checked") == "true" ? 1 : 0;
            return ApiReply::ok();
        });
    add("/api/building/security/addContact", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            auto panel = callersPanel(caller, requiredInteger(request, "id"));
            const std::string mobile = required(request, "mobile");
            // The mobile must be 11 digits with nothing else, so a leading "+" or spaces are
            // refused.
            if (!panel || !digits(mobile, 11)) return refused();
            Json& contacts = panel->options["contacts"];
            // Sending this parameter turns the request from adding a contact into changing one.
            const auto changed = request.param("adt_security_contact_id");
            Json entry{{"name", required(request, "name")},
                       {"mobile", mobile},
                       {"call", request.param("call") == "true" ? 1 : 0}};
            if (changed) {
                // An id that is not a number matches no contact and ends in the refusal after the
                // loop.
                const auto id = parseInteger(*changed);
                for (Json& contact : contacts)
                    if (id && contact.value("id", Json()) == *id) {
                        // The contact is replaced as a whole by the new entry, so its id has to be
                        // carried over.
                        entry["id"] = *id;
                        contact = entry;
                        return ApiReply::ok();
                    }
                // An unknown id is refused; it does not fall through to adding a new contact.
                return refused();
            }
            // One above the highest id in use: with ids 1 and 4, `next` goes 1, 2, 5. An empty
            // list starts at 1, and gaps are not filled.
            std::int64_t next = 1;
            for (const Json& contact : contacts)
                next = std::max(next, contact.value("id", std::int64_t(0)) + 1);
            entry["id"] = next;
            contacts.push_back(entry);
            return ApiReply::ok();
        });
    add("/api/building/security/deleteContact", Access::user,
        [](const ApiRequest& request, const Caller& caller) {
            const std::string path = request.path();
            // The panel's id is the last segment of the path: one ending in "/12" means panel 12.
            // If that segment is not a number, the request is refused.
            const auto panelId = parseInteger(path.substr(path.rfind('/') + 1));
            auto panel = panelId ? callersPanel(caller, *panelId) : std::nullopt;
            if (!panel) return refused();
            Json& contacts = panel->options["contacts"];
            // This "id" is the contact's, not the panel's, unlike in addContact.
            const std::int64_t id = requiredInteger(request, "id");
            const auto found = std::find_if(contacts.begin(), contacts.end(), [id](const Json& c) {
                return c.value("id", Json()) == id;
            });
            // Erasing the end iterator is not allowed, so an unknown contact has to be refused
            // first.
            if (found == contacts.end()) return refused();
            contacts.erase(found);
            return ApiReply::ok();
        });
}

} // namespace halvoro::fakeapi
