/*
 * Converts the remote list between JSON and its enciphered forms. Reading tries plain JSON first,
 * then deciphers, cuts off the padding and parses; writing dumps the list compactly and enciphers
 * it. The two forms differ in Base64, which the stored text has and the file lacks.
 */
#include "core/model/remote/RemoteListCodec.h"

#include "core/support/JsonCodec.h"

#include <QString>

namespace halvoro {

namespace {

// The array `text` holds; absent for anything else.
JsonValue arrayIn(const QString& text) {
    Json json = parseJsonOrDiscarded(text.toStdString());
    return json.is_array() ? JsonValue(std::move(json)) : JsonValue();
}

// Deciphered text ends in padding bytes (zeros, or PKCS#7 bytes below 17): the array ends at
// the last "]".
QString cutAfterLastBracket(QString text) {
    // For `[1]` followed by three bytes of 3 this keeps `[1]`. Text without a bracket passes
    // unchanged and then fails to parse as an array.
    const qsizetype end = text.lastIndexOf(QLatin1Char(']'));
    if (end >= 0) text.truncate(end + 1);
    return text;
}

std::string dumped(const Json& list) {
    // With `replace`, invalid UTF-8 in a name becomes a replacement character; the default handler
    // would throw and stop the save.
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

RemoteListCodec::RemoteListCodec(Cipher cipher) : cipher_(std::move(cipher)) {}

RemoteListCodec::Stored RemoteListCodec::readStored(std::string_view text) const {
    const QString whole = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Base64 has no "[", so enciphered text cannot be taken for a plain array.
    if (JsonValue plain = arrayIn(whole)) return {std::move(plain), true};
    try {
        QString deciphered = QString::fromStdString(cipher_.decryptBase64(text)).trimmed();
        // `trimmed` strips whitespace but not these two characters, so they are removed by hand
        // and the text is trimmed again.
        deciphered.remove(QChar(u'\b'));
        deciphered.remove(QChar(u'\0'));
        return {arrayIn(cutAfterLastBracket(deciphered.trimmed())), false};
    } catch (const CipherError&) {
        return {};
    }
}

JsonValue RemoteListCodec::readFile(const QByteArray& bytes) const {
    if (JsonValue plain = arrayIn(QString::fromUtf8(bytes))) return plain;
    try {
        return arrayIn(cutAfterLastBracket(QString::fromUtf8(cipher_.decryptBytes(bytes))));
    } catch (const CipherError&) {
        return {};
    }
}

std::string RemoteListCodec::writeStored(const Json& list) const {
    return cipher_.encryptString(dumped(list));
}

QByteArray RemoteListCodec::writeFile(const Json& list) const {
    return cipher_.encrypt(QByteArray::fromStdString(dumped(list)));
}

} // namespace halvoro
