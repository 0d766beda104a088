#include "core/model/catalogue/Employee.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

constexpr json::Field<Employee> employeeFields[] = {
    json::field<&Employee::buildingId>("building_id"),
    json::field<&Employee::employeeId>("employee_id"),
    // Only the integer 1 marks an active assignment; true or "1" do not, and do not fail.
    json::flag<&Employee::active>("active", json::lenient),
};

} // namespace

std::unique_ptr<Employee> Employee::fromJson(const Json& json) {
    auto employee = std::make_unique<Employee>();
    json::read(json, *employee, employeeFields);
    return employee;
}

Json Employee::toJson() const {
    return json::toJson(*this, employeeFields);
}

} // namespace halvoro
