#pragma once

#include "core/model/remote/URLayout.h"
#include "core/support/Json.h"

#include <optional>
#include <string_view>
#include <vector>

namespace halvoro {

// How a row spreads its key groups across its width. Stored by name.
enum class URRowAlign { start, end, center, spaceBetween, spaceAround, spaceEvenly };

std::string_view urRowAlignName(URRowAlign align);
std::optional<URRowAlign> urRowAlignNamed(std::string_view name);

// One row of a remote: its key groups, left to right.
struct URRow {
    URRowAlign align = URRowAlign::center;
    std::vector<URLayout> layouts;

    // Throws json::JsonReadError for a missing or unknown "align" or a group that fails.
    // Without "layouts" the row is empty.
    static URRow fromJson(const Json& json);
    // {"align", "layouts"}.
    Json toJson() const;

    friend bool operator==(const URRow&, const URRow&) = default;
};

} // namespace halvoro
