/*
 * Hands a reported song's bytes, buff and tag to every listed music transfer whose key and board
 * uid both match; without a match nothing changes.
 */
#include "core/link/PushedSongBinding.h"

#include "core/link/FtpTransfers.h"

namespace halvoro {

void PushedSongBinding::bind(const std::string& boardUid, std::int64_t key, const QByteArray& data,
                             std::int64_t buff, std::int64_t tag) {
    for (const auto& transfer : transfers_.list()) {
        if (!transfer->isMusic || transfer->key != key || transfer->boardUid != boardUid) continue;
        transfer->heard();
        transfer->data = data;
        transfer->buff = buff;
        transfer->tag = tag;
    }
}

} // namespace halvoro
