/*
 * Filters text down to its ASCII digits, stopping at the limit: "12-34 a5" gives "12345".
 */
#include "core/model/scenario/program/actions/PhoneNumber.h"

namespace halvoro {

std::string typedPhoneNumber(std::string_view typed) {
    std::string number;
    for (const char c : typed) {
        if (number.size() == kPhoneNumberDigits) break;
        if (c >= '0' && c <= '9') number += c;
    }
    return number;
}

} // namespace halvoro
