#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvoro {

// The longest phone number a call or SMS action is given, in digits.
inline constexpr std::size_t kPhoneNumberDigits = 11;

// What a phone number field of a call or SMS action keeps of typed or pasted text: its digits 0
// to 9, in order, up to the first kPhoneNumberDigits of them. The board dials the number as it
// is, so nothing else may reach it.
std::string typedPhoneNumber(std::string_view typed);

} // namespace halvoro
