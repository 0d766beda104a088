/*
 * Maps transmitter kinds to stored names and board codes. Both go by enum position, so reordering
 * the enum would change what boards receive.
 */
#include "core/model/remote/RemoteType.h"

#include "core/support/EnumNames.h"

namespace halvoro {

namespace {
constexpr std::array<std::string_view, 3> kNames = {"IR", "RF", "Both"};
} // namespace

std::string_view remoteTypeName(RemoteType type) {
    return enumName(kNames, type);
}

std::optional<RemoteType> remoteTypeNamed(std::string_view name) {
    return enumNamed<RemoteType>(kNames, name);
}

int remoteTypeBoardCode(RemoteType type) {
    return static_cast<int>(type) + 1;
}

} // namespace halvoro
