#include "core/link/Communication.h"

#include "core/link/Cipher.h"
#include "core/link/KnxDevice.h"
#include "core/protocol/Command.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

#include <QString>
#include <QStringDecoder>

#include <stdexcept>

namespace halvoro {
namespace {

constexpr qsizetype kHeaderSize = 3;

// The body's text, or none when it is not valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(body);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace

QByteArray Communication::legacyFrame(bool encrypted, CommandTypeBytes type,
                                      const QByteArray& body) {
    QByteArray frame;
    frame.reserve(kHeaderSize + body.size());
    frame.append(char(encrypted ? 1 : 0)).append(char(type.group)).append(char(type.command));
    return frame.append(body);
}

QByteArray Communication::prepareMessage(const Command& command, const KnxDevice* board,
                                         bool encrypted) {
    QByteArray body = QByteArray::fromStdString(command.toJson().dump());
    if (encrypted) {
        if (!board) throw std::invalid_argument("an enciphered frame needs its board");
        body = Cipher(board->generateEncryptionKey()).encrypt(body);
    }
    return legacyFrame(encrypted, commandTypeBytes(command.commandType()), body);
}

std::string Communication::messageParser(const QByteArray& frame, std::string_view keyText) {
    try {
        const QByteArray body = frame.mid(kHeaderSize);
        std::optional<QString> text;
        if (!frame.isEmpty() && frame[0] == 1)
            text = QString::fromStdString(Cipher(keyText).decrypt(body));
        else
            text = strictUtf8(body);
        if (!text) return {};
        const QString trimmed = text->trimmed();
        const qsizetype lastBrace = trimmed.lastIndexOf(u'}');
        if (lastBrace < 0) return {};
        return trimmed.first(lastBrace + 1).toStdString();
    } catch (const std::exception&) {
        return {};
    }
}

ReceivedCommand Communication::commandParser(const QByteArray& frame) {
    return ReceivedCommand(frame);
}

void Communication::startFtp(const std::string&, const std::string& boardUid) {
    AppLogger::d(
        QStringLiteral("file transfer start from board %1 dropped: transfers not available")
            .arg(QString::fromStdString(boardUid)));
}

void Communication::readFtpData(const QByteArray& frame, KnxDevice& device) {
    AppLogger::d(QStringLiteral("file transfer data (%1 bytes) from board %2 dropped: transfers "
                                "not available")
                     .arg(frame.size())
                     .arg(device.id));
}

} // namespace halvoro
