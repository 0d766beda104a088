#pragma once

namespace halvoro {

// Where the music page takes songs from.
enum class UsingStorage { server, local, sd };

// Files of this computer can only be pushed while the player's board is on the local link.
constexpr bool usingStorageNeedsLocalLink(UsingStorage storage) {
    return storage == UsingStorage::local;
}

} // namespace halvoro
