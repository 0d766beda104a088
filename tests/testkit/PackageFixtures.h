#pragma once

#include "core/support/Json.h"

namespace halvoro::test {

// An account of the maker's device staff with a catalogue of three board versions (a main
// board that takes sub-boards, a sub-board and a key board) and two item kinds.
inline Json packageStaffAccount(const char* role = "employee_devices") {
    return Json{{"id", 7},
                {"name", "Device Staff"},
                {"mobile", "09120000007"},
                {"role", role},
                {"buildings", Json::array()},
                {"itemTypes", Json::array({Json{{"id", 1},
                                                {"name", "swLight"},
                                                {"persian_name", ""},
                                                {"dt", 1},
                                                {"ot", 101},
                                                {"log", 1}},
                                           Json{{"id", 2},
                                                {"name", "dimLight"},
                                                {"persian_name", ""},
                                                {"dt", 2},
                                                {"ot", 102},
                                                {"log", 1}}})},
                {"versions", Json::array({Json{{"id", 40},
                                               {"persian_name", "برد اصلی"},
                                               {"type_name", "HV-PKG"},
                                               {"subset_device", 1},
                                               {"product_id", 5}},
                                          Json{{"id", 42},
                                               {"persian_name", "برد فرعی"},
                                               {"type_name", "HV-SUB"},
                                               {"subset_device", 0},
                                               {"product_id", 6}},
                                          Json{{"id", 43},
                                               {"persian_name", "کلید"},
                                               {"type_name", "HV-KEY"},
                                               {"subset_device", 0},
                                               {"product_id", 7}}})}};
}

// A board as the maker's server records it.
inline Json packageBoard(std::int64_t id, const std::string& uid, std::int64_t versionId,
                         std::int64_t variantId, const std::string& pk = "") {
    return Json{{"id", id},
                {"uid", uid},
                {"qr_code", "Q" + std::to_string(id)},
                {"pk", pk},
                {"dv", 0},
                {"version_id", versionId},
                {"version_default_id", variantId},
                {"installed_version", 0}};
}

// The default items of the two variants: the main board's (7) gets two lights of kind 1 and none
// of kind 2; a sub-board's (8) three of kind 2 and none of kind 1.
inline Json packageDefaultItems() {
    return Json::array(
        {Json{{"version_default_id", 7}, {"item_type_id", 1}, {"default_add_count", 2}},
         Json{{"version_default_id", 7}, {"item_type_id", 2}, {"default_add_count", nullptr}},
         Json{{"version_default_id", 8}, {"item_type_id", 2}, {"default_add_count", 3}},
         Json{{"version_default_id", 8}, {"item_type_id", 1}, {"default_add_count", 0}}});
}

} // namespace halvoro::test
