#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvoro {

class Building;
class User;

// Whom the call, SMS and virtual-SIM actions reach.

// The first of the building's users with this id; null when it has none.
const User* buildingUser(const Building& building, std::int64_t userId);
// That user's name; "" when the building has no such user.
std::string buildingUserName(const Building& building, std::int64_t userId);

// The longest phone number a call or SMS action is given, in digits.
inline constexpr std::size_t kPhoneNumberDigits = 11;
// What a phone number field keeps of typed or pasted text: its digits 0 to 9, in order, up to
// the first kPhoneNumberDigits of them. The board dials the number as it is, so nothing else
// may reach it.
std::string typedPhoneNumber(std::string_view typed);

} // namespace halvoro
