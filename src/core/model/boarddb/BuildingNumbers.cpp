#include "core/model/boarddb/BuildingNumbers.h"

#include "core/model/User.h"
#include "core/model/boarddb/DbJson.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/items/touchpanel/TouchPanel.h"

#include <algorithm>

namespace halvoro {

UserNumber UserNumber::ofUser(const User& user) {
    std::int64_t id = user.id;
    if (user.isGuest())
        id = user.guestDeviceUserId > 0 ? user.guestDeviceUserId : user.buildingUserId;
    return {id, user.mobile};
}

std::unique_ptr<UserNumber> UserNumber::fromJson(const Json& json) {
    json::requireObject(json, "user number");
    return std::make_unique<UserNumber>(
        UserNumber{json::integer(json, "id"), json::text(json, "number")});
}

Json UserNumber::toJson() const {
    return Json{{"id", id}, {"number", number}};
}

BuildingNumbers BuildingNumbers::fromBuilding(const Building& building) {
    BuildingNumbers out;
    out.uv = building.usersVersion;
    out.buildingId = building.id;

    std::vector<const User*> users;
    for (const auto& user : building.users)
        if (user) users.push_back(user.get());
    const auto firstAdmin =
        std::find_if(users.begin(), users.end(), [](const User* user) { return user->isAdmin; });

    std::vector<std::shared_ptr<UserNumber>> numbers;
    const auto add = [&numbers](UserNumber entry) {
        numbers.push_back(std::make_shared<UserNumber>(std::move(entry)));
    };
    // The administrator first, then members, then guests: a guest administrator is thus
    // listed twice, which the board tolerates.
    if (firstAdmin != users.end()) {
        out.admin = (*firstAdmin)->id;
        add(UserNumber::ofUser(**firstAdmin));
    }
    for (const User* user : users)
        if (!user->isAdmin && !user->isGuest()) add(UserNumber::ofUser(*user));
    for (const User* user : users)
        if (user->isGuest()) add(UserNumber::ofUser(*user));

    const auto employees = building.employees();
    out.empList.emplace();
    for (const auto& employee : employees) {
        out.empList->push_back(employee->employeeId);
        if (!employee->active) continue;
        if (out.emp == 0) out.emp = employee->employeeId;
        const bool listed =
            std::any_of(numbers.begin(), numbers.end(), [&employee](const auto& entry) {
                return entry->id == employee->employeeId;
            });
        if (!listed) add({employee->employeeId, {}});
    }

    // An Android panel commands the board as a user of its own, named by its board's id.
    for (const auto& panel : building.getTouchPanels())
        if (panel->kind == TouchPanelType::Android) add({panel->deviceId, {}});
    out.numbers = std::move(numbers);
    return out;
}

BuildingNumbers BuildingNumbers::fromJson(const Json& json) {
    json::requireObject(json, "building numbers");
    BuildingNumbers out;
    out.numbers = dbjson::listOrNone<UserNumber>(json, "numbers", &UserNumber::fromJson);
    const Json* empList = json::find(json, "emp_list");
    // Null as well as absent: the writer writes a missing list as null.
    if (empList && !empList->is_null()) {
        if (!empList->is_array()) json::wrongType("emp_list", "a list");
        out.empList.emplace();
        for (const Json& id : *empList) {
            if (!id.is_number_integer()) json::wrongType("emp_list", "a list of integers");
            out.empList->push_back(id.get<std::int64_t>());
        }
    }
    out.uv = json::integer(json, "uv");
    out.admin = json::integer(json, "admin");
    out.emp = json::integer(json, "emp");
    out.buildingId = json::integer(json, "building_id");
    return out;
}

Json BuildingNumbers::toJson() const {
    Json out = Json::object();
    out["emp_list"] = empList ? Json(*empList) : Json();
    out["numbers"] = dbjson::listOrNull(numbers);
    out["uv"] = uv;
    out["admin"] = admin;
    out["emp"] = emp;
    out["building_id"] = buildingId;
    return out;
}

} // namespace halvoro
