#pragma once

#include "core/model/board/BoardFileUploads.h"

namespace halvoro {

class FtpTransfers;

// Lets records write files to boards as transfers among the application's transfers.
class FtpFileUploads : public BoardFileUploads {
public:
    explicit FtpFileUploads(FtpTransfers& transfers) : transfers_(transfers) {}

    bool upload(KnxDevice& board, const std::string& path, const QByteArray& data,
                std::function<void()> onEnd) override;

private:
    FtpTransfers& transfers_;
};

} // namespace halvoro
