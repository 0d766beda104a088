#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class JsonWriter;
class User;

// One user of a building as its board knows it: an id and a mobile number.
struct UserNumber {
    std::int64_t id = 0;
    std::string number;

    // A guest is known to the board by its guest id ("guestDeviceUserId" when set, else its
    // "building_user_id"), everyone else by the account id.
    static UserNumber ofUser(const User& user);
    // Throws json::JsonReadError for a mistyped key.
    static std::unique_ptr<UserNumber> fromJson(const Json& json);
    Json toJson() const;
    void write(JsonWriter& out) const;
};

// The "users" object of a board database: who may command the board and who administers it.
struct BuildingNumbers {
    // The "employee_id" of every support employee of the building; none: not listed.
    std::optional<std::vector<std::int64_t>> empList;
    // Entries may be null; none: not listed.
    std::optional<std::vector<std::shared_ptr<UserNumber>>> numbers;
    std::int64_t uv = 0;
    // The first administrator's account id, 0 for none.
    std::int64_t admin = 0;
    // The first active support employee's "employee_id", 0 for none.
    std::int64_t emp = 0;
    std::int64_t buildingId = 0;

    // The support employees are those of the account signed in to `building`'s session.
    static BuildingNumbers fromBuilding(const Building& building);
    // Absent and null lists read as none. Throws json::JsonReadError for a mistyped key.
    static BuildingNumbers fromJson(const Json& json);
    Json toJson() const;
    // The same, straight into `out`.
    void write(JsonWriter& out) const;
};

} // namespace halvoro
