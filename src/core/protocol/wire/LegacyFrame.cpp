#include "core/protocol/wire/LegacyFrame.h"

#include "core/protocol/Command.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"

#include <QString>
#include <QStringDecoder>

namespace halvoro {
namespace {

// The body's text, or none when it is not valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(body);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace

QByteArray LegacyFrame::legacyFrame(bool encrypted, CommandTypeBytes type, const QByteArray& body) {
    QByteArray frame;
    frame.reserve(kHeaderSize + body.size());
    frame.append(char(encrypted ? 1 : 0)).append(char(type.group)).append(char(type.command));
    return frame.append(body);
}

QByteArray LegacyFrame::prepareMessage(const Command& command, std::int64_t senderId,
                                       bool encrypted, std::string_view keyText) {
    QByteArray body = QByteArray::fromStdString(command.jsonTextSentBy(senderId));
    if (encrypted) body = Cipher(keyText).encrypt(body);
    return legacyFrame(encrypted, commandTypeBytes(command.commandType()), body);
}

std::string LegacyFrame::messageParser(const QByteArray& frame, std::string_view keyText) {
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

ReceivedCommand LegacyFrame::commandParser(const QByteArray& frame) {
    return ReceivedCommand(frame);
}

} // namespace halvoro
