/*
 * Turns a building into the list of users its board knows, and moves that list to and from JSON.
 * fromBuilding gathers ids from the building's members, its support employees and its Android
 * panels into one ordered list. One field table per struct drives both reading and writing, so the
 * two directions use the same keys.
 */
#include "core/model/boarddb/BuildingNumbers.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/support/JsonFields.h"

#include <algorithm>

namespace halvoro {

UserNumber UserNumber::ofUser(const User& user) {
    std::int64_t id = user.id;
    // A guest with guestDeviceUserId 7 gets id 7; with 0 there and buildingUserId 52 it gets 52.
    // The mobile number is taken over in either case.
    if (user.isGuest())
        id = user.guestDeviceUserId > 0 ? user.guestDeviceUserId : user.buildingUserId;
    return {id, user.mobile};
}

namespace {

constexpr json::Field<UserNumber> userNumberFields[] = {
    json::field<&UserNumber::id>("id"),
    json::field<&UserNumber::number>("number"),
};

// Absent and null lists are none, and are written as null.
constexpr json::Field<BuildingNumbers> buildingNumbersFields[] = {
    json::field<&BuildingNumbers::empList>("emp_list"),
    json::field<&BuildingNumbers::numbers>("numbers"),
    json::field<&BuildingNumbers::uv>("uv"),
    json::field<&BuildingNumbers::admin>("admin"),
    json::field<&BuildingNumbers::emp>("emp"),
    json::field<&BuildingNumbers::buildingId>("building_id"),
};

} // namespace

std::unique_ptr<UserNumber> UserNumber::fromJson(const Json& json) {
    json::requireObject(json, "user number");
    auto number = std::make_unique<UserNumber>();
    json::read(json, *number, userNumberFields);
    return number;
}

Json UserNumber::toJson() const {
    return json::toJson(*this, userNumberFields);
}

void UserNumber::write(JsonWriter& out) const {
    json::write(out, *this, userNumberFields);
}

BuildingNumbers BuildingNumbers::fromBuilding(const Building& building) {
    BuildingNumbers out;
    out.uv = building.usersVersion;
    out.buildingId = building.id;

    // Borrowed pointers with the null members left out, so the passes below need no null check;
    // the building keeps the users alive meanwhile.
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

    // With no account given, these are the signed-in account's assignments; without a session the
    // list is empty.
    const auto employees = building.employees();
    // Makes the list present even with no employees, so it is written as an empty list and not as
    // null.
    out.empList.emplace();
    for (const auto& employee : employees) {
        out.empList->push_back(employee->employeeId);
        // An inactive employee stays in empList but gets no entry in numbers and is passed over
        // for emp.
        if (!employee->active) continue;
        if (out.emp == 0) out.emp = employee->employeeId;
        // An employee already listed, as a member or through an earlier assignment, is not added
        // again: with ids 5 and 9 listed, an active employee 9 adds nothing, while 12 is appended
        // with an empty number.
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
    json::read(json, out, buildingNumbersFields);
    return out;
}

Json BuildingNumbers::toJson() const {
    return json::toJson(*this, buildingNumbersFields);
}

void BuildingNumbers::write(JsonWriter& out) const {
    json::write(out, *this, buildingNumbersFields);
}

} // namespace halvoro
