/*
 * Decides what the signed-in account may do in a building. checkAccess finds the account through
 * the session context, then answers for each feature from the touch panel's configuration, the
 * administrator mark, the support assignments or the account's entry among the members. With no
 * account signed in, or when a check throws, the answer is no.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/items/touchpanel/TouchPanelConfig.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

namespace {

// The account's entry among the building's members, or the account itself when it has none.
const User& memberRecord(const Building& building, const User& account) {
    // The reference points into the building or the account, so it must not outlive them. For an
    // account that is no member, its own flags are the ones checked.
    for (const auto& member : building.users)
        if (member && member->id == account.id) return *member;
    return account;
}

bool hasRemoteRight(const User& account, std::int64_t membership) {
    return std::any_of(account.buildingUserAccess.begin(), account.buildingUserAccess.end(),
                       [membership](const Json& entry) {
                           // The type is tested first, so building_user_id is read from remote
                           // entries only. With membership 31, a remote entry for 31 grants the
                           // right and one for 32 does not.
                           return json::text(entry, "type") == "remote" &&
                                  json::integer(entry, "building_user_id") == membership;
                       });
}

bool hasGuestRight(const Building& building, const User& account) {
    const auto member =
        std::find_if(building.users.begin(), building.users.end(),
                     [&account](const auto& entry) { return entry && entry->id == account.id; });
    // A non-member is refused here, where memberRecord would fall back on the account itself; a
    // missing list of allowed memberships refuses too.
    if (member == building.users.end() || !account.buildingUserGuestAccess) return false;
    const auto& allowed = *account.buildingUserGuestAccess;
    return std::find(allowed.begin(), allowed.end(), (*member)->buildingUserId) != allowed.end();
}

} // namespace

std::vector<std::shared_ptr<Employee>> Building::employees(const User* account) const {
    std::vector<std::shared_ptr<Employee>> out;
    if (!account) account = context ? context->user() : nullptr;
    if (!account) return out;
    // Inactive assignments are included, so a caller that needs active ones has to test for that.
    for (const auto& employee : account->employees)
        if (employee && employee->buildingId == id) out.push_back(employee);
    return out;
}

bool Building::isEmployee(const User* account) const {
    if (!account) account = context ? context->user() : nullptr;
    if (!account) return false;
    // The list holds no null entries, so each one can be dereferenced. One active assignment under
    // the account's own id is enough.
    const auto assignments = employees(account);
    return std::any_of(assignments.begin(), assignments.end(), [account](const auto& employee) {
        return employee->employeeId == account->id && employee->active;
    });
}

bool Building::checkAccess(AccessTypes type) const {
    const Auth* auth = context ? context->auth : nullptr;
    const std::shared_ptr<User> account = auth ? auth->user : nullptr;
    if (!account) return false;
    const bool panel = auth->touchPanelMode;
    // A panel without its configuration gets what a default configuration allows.
    const TouchPanelConfig config = account->tpConfig.value_or(TouchPanelConfig());
    try {
        switch (type) {
        case AccessTypes::Scenario:
        case AccessTypes::SmartScenario:
            // Without a main board there is no scene access, not even for an administrator.
            if (deviceId == 0) return false;
            if (panel) return config.scenario != TouchPanelScenarioAccess::Disable;
            return isEmployee(account.get()) || isAdmin || memberRecord(*this, *account).scene == 1;
        case AccessTypes::Security:
            // The panel's setting can only take the right away; when it allows security,
            // securityGranted still decides.
            if (panel && !config.security) return false;
            return securityGranted(*account);
        case AccessTypes::Camera:
        case AccessTypes::Log:
            return isAdmin;
        case AccessTypes::LandscapePlan:
        case AccessTypes::Internet:
            return true;
        case AccessTypes::Guest:
            if (panel) return false;
            // An administrator who is also an active support employee is not let in by the mark
            // alone and needs the guest right below.
            if (isAdmin && !isEmployee(account.get())) return true;
            return hasGuestRight(*this, *account);
        case AccessTypes::Sms:
            if (panel) return config.sms;
            return isAdmin || memberRecord(*this, *account).sms == 1;
        case AccessTypes::Settings:
            return panel ? config.settings : true;
        case AccessTypes::Remote:
            return isAdmin ||
                   hasRemoteRight(*account, memberRecord(*this, *account).buildingUserId);
        case AccessTypes::Music:
            return isAdmin || musicGranted();
        }
    } catch (const std::exception& error) {
        // The failure is logged and then ends in the refusal below.
        AppLogger::d(QStringLiteral("access check failed: %1").arg(error.what()));
    }
    return false;
}

} // namespace halvoro
