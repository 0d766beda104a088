/*
 * Reads and writes the learned codes through one table of keys, and looks codes up by index,
 * temperature or button number. Lookups return pointers into this object's own lists, which
 * changing those lists can invalidate.
 */
#include "core/model/remote/ACCode.h"

#include "core/model/remote/ACState.h"
#include "core/support/JsonFields.h"

#include <algorithm>
#include <cstddef>

namespace halvoro {

namespace {

constexpr json::Field<ACCode> acCodeFields[] = {
    json::field<&ACCode::power>("power"),     json::field<&ACCode::temp>("temp"),
    json::field<&ACCode::buttons>("buttons"), json::field<&ACCode::mode>("mode"),
    json::field<&ACCode::fan>("fan"),
};

} // namespace

ACCode ACCode::fromJson(const Json& json) {
    json::requireObject(json, "code");
    ACCode code;
    json::read(json, code, acCodeFields);
    return code;
}

Json ACCode::toJson() const {
    return json::toJson(*this, acCodeFields);
}

const ACCode::Code* ACCode::at(const std::vector<Code>& codes, std::int64_t index) {
    // The sign is tested before the cast, since -1 as an unsigned size would be huge.
    return index >= 0 && static_cast<std::size_t>(index) < codes.size()
               ? &codes[static_cast<std::size_t>(index)]
               : nullptr;
}

const ACCode::Code* ACCode::tempCode(std::int64_t t) const {
    // 16 gives index 0 and 20 gives index 4; 15 gives -1, hence null.
    return at(temp, t - kACMinTemperature);
}

const ACButton* ACCode::button(std::int64_t n) const {
    const auto found =
        std::find_if(buttons.begin(), buttons.end(), [n](const ACButton& b) { return b.id == n; });
    return found == buttons.end() ? nullptr : &*found;
}

} // namespace halvoro
