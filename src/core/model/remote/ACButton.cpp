/*
 * Converts an extra button to and from JSON through one shared table, so both directions use the
 * same keys.
 */
#include "core/model/remote/ACButton.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// A member without an entry here would be neither read nor written.
constexpr json::Field<ACButton> acButtonFields[] = {
    json::field<&ACButton::data>("data"), json::field<&ACButton::id>("id"),
    json::field<&ACButton::mode>("mode"), json::field<&ACButton::temp>("temp"),
    json::field<&ACButton::fan>("fan"),
};

} // namespace

ACButton ACButton::fromJson(const Json& json) {
    ACButton button;
    json::read(json, button, acButtonFields);
    return button;
}

Json ACButton::toJson() const {
    return json::toJson(*this, acButtonFields);
}

} // namespace halvoro
