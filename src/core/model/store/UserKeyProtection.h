#pragma once

#include <QByteArray>

#include <optional>

namespace halvoro {

// How the install key is sealed at rest. On Windows it is bound to the user's logon through
// the system's data protection; elsewhere the key file's owner-only permissions protect it and
// the key is kept as hexadecimal text.
std::optional<QByteArray> sealUserKey(const QByteArray& key);
// None when `sealed` does not unseal to a key of `keyBytes` bytes.
std::optional<QByteArray> unsealUserKey(const QByteArray& sealed, int keyBytes);

} // namespace halvoro
