#include "core/model/catalogue/Employee.h"

#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<Employee> Employee::fromJson(const Json& json) {
    auto employee = std::make_unique<Employee>();
    employee->buildingId = json::integer(json, "building_id");
    employee->employeeId = json::integer(json, "employee_id");
    // Only the integer 1 marks an active assignment; true or "1" do not, and do not fail.
    employee->active = json::isIntegerOne(json, "active");
    return employee;
}

Json Employee::toJson() const {
    return Json{
        {"building_id", buildingId}, {"employee_id", employeeId}, {"active", active ? 1 : 0}};
}

} // namespace halvoro
