#pragma once

#include "core/model/music/PushedSongTransfers.h"

namespace halvoro {

class FtpTransfers;

// Lets music players bind the song transfers they pull, among the application's transfers.
class PushedSongBinding : public PushedSongTransfers {
public:
    explicit PushedSongBinding(FtpTransfers& transfers) : transfers_(transfers) {}

    // Only a song transfer is bound: a report naming another transfer's key must not replace
    // that file's bytes.
    void bind(const std::string& boardUid, std::int64_t key, const QByteArray& data,
              std::int64_t buff, std::int64_t tag) override;

private:
    FtpTransfers& transfers_;
};

} // namespace halvoro
