#include "core/protocol/wire/LegacyFrame.h"

#include "core/protocol/Command.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/AsciiText.h"
#include "core/support/JsonCodec.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>

namespace halvoro {
namespace {

// The body's text, or none when it is not valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(body);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// The message of a plain body of ASCII alone, read as `messageParser` reads any body, byte for
// byte: ASCII is the same in UTF-8, and its white space is what trimming takes. None for a body
// with other bytes. Boards write ASCII, and the detour through UTF-16 cost more than the rest of
// reading a small reply.
std::optional<std::string_view> asciiMessage(QByteArrayView body) {
    if (!std::all_of(body.begin(), body.end(), [](char c) { return uchar(c) < 0x80; }))
        return std::nullopt;
    const std::string_view text =
        trimAscii(std::string_view(body.data(), std::size_t(body.size())));
    const std::size_t lastBrace = text.rfind('}');
    if (lastBrace == std::string_view::npos) return std::string_view();
    return text.substr(0, lastBrace + 1);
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
        if (const auto text = plainMessage(frame)) return std::string(*text);
        const bool enciphered = !frame.isEmpty() && frame[0] == 1;
        const QByteArray body = frame.mid(kHeaderSize);
        std::optional<QString> text;
        if (enciphered)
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

std::optional<std::string_view> LegacyFrame::plainMessage(const QByteArray& frame) {
    const bool enciphered = !frame.isEmpty() && frame[0] == 1;
    if (enciphered) return std::nullopt;
    return asciiMessage(QByteArrayView(frame).sliced(std::min(frame.size(), kHeaderSize)));
}

ReceivedCommand LegacyFrame::commandParser(const QByteArray& frame) {
    return ReceivedCommand(frame);
}

} // namespace halvoro
