// Feeds arbitrary board input into the file-transfer path of a signed-in client that has a
// read (key 1000) and a write (key 1001) of 5000 bytes running with its board. Byte 0 picks what
// the rest is:
//   0: the board's COMM_FTP_START reply text         1: a file-data frame as received
//   2: a COMM_FTP_DONE body                           3: a COMM_FTP_FAILED body
//   4: a COMM_FTP_ALREADY_EXIST body                  5: a frame in the legacy encrypted form
// Each reaches the transfers as a board's message through the application's message router.
// Then a second of the client's clock passes, so that windows and re-requests go out.

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/Communication.h"
#include "core/link/FtpChannel.h"
#include "core/link/FtpTransfers.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <QCoreApplication>

#include <cstdint>

using namespace halvoro;

namespace {

// Swallows what the client sends; the transfers answer on its file path.
class QuietTransport : public Communication {
public:
    explicit QuietTransport(const LinkContext& link) : channel_(*this, link) {}
    void send(const Command&, KnxDevice&) override {}
    void sendDirectly(const QByteArray&, KnxDevice&) override {}
    FtpChannel* fileChannel() override { return &channel_; }

private:
    FtpChannel channel_;
};

struct Client {
    test::BoardAccount account;
    QuietTransport transport{account.link()};

    FtpTransfers& transfers() { return account.app.app.fileTransfers(); }
    KnxDevice& board() { return account.board5(); }

    // `frame` as the board's message on the quiet transport.
    void receive(const QByteArray& frame) {
        // Without its type bytes a frame never leaves a transport.
        if (frame.size() < 3) return;
        account.app.app.boardMessages().route(BoardMessage(frame, {}, &transport, &board()));
    }

    void reset() {
        transfers().removeAllButMusic();
        for (const std::int64_t rw : {0, 1})
            transfers().add({.rw = rw,
                             .key = 1000 + rw,
                             .boardUid = board().uid,
                             .path = "/0:/f" + std::to_string(rw),
                             .data = rw == 1 ? QByteArray(5000, 'w') : QByteArray(),
                             .crc = true,
                             .encrypted = true,
                             .isRaw = false,
                             .isMusic = false,
                             .callbacks = {}});
    }
};

Client* client = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication qtApp(*argc, *argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    client = new Client();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    client->reset();
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const auto reply = [&](CommandTypes type) {
        const Json body = parseJsonOrDiscarded(rest.toStdString());
        try {
            client->transfers().onBoardReply(client->board(), type, body);
        } catch (const std::exception&) {
            // a reply without its keys is the router's to drop
        }
    };
    switch (data[0] % 6) {
    case 0:
        client->receive(test::legacyFrame(CommandTypes::COMM_FTP_START, rest.toStdString()));
        break;
    case 1: {
        // Whatever its type bytes say, the frame reaches the transfers as file data.
        QByteArray frame = rest;
        const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_FTP_FILE_DATA);
        if (frame.size() >= 3) {
            frame[1] = char(type.group);
            frame[2] = char(type.command);
        }
        client->receive(frame);
        break;
    }
    case 2:
        reply(CommandTypes::COMM_FTP_DONE);
        break;
    case 3:
        reply(CommandTypes::COMM_FTP_FAILED);
        break;
    case 4:
        reply(CommandTypes::COMM_FTP_ALREADY_EXIST);
        break;
    default:
        if (rest.size() >= FtpFrame::kDirectionAt)
            client->receive(FtpFrame::encipherLegacy(
                rest,
                Cipher(client->board().generateEncryptionKey(client->account.app.keySuffix()))));
        break;
    }
    client->account.app.clock.advance(1000);
    return 0;
}
