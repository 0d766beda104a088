/*
 * Derives a chain of 16-byte keys: the key text becomes the static key, HKDF turns that into a
 * common key, and HKDF over the common key gives a session key. Each step uses an earlier result
 * as its key material, so the order is fixed. The common step logs a failure and returns an empty
 * array, whereas the session step lets the exception through.
 */
#include "core/protocol/wire/NewEncryptionKeys.h"

#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"

#include <QString>

namespace halvoro {
namespace {

constexpr qsizetype kKeySize = NewEncryptionMethods::kKeySize;

} // namespace

QByteArray NewEncryptionKeys::stringTo16Bytes(std::string_view keyText) {
    const QString text = QString::fromUtf8(keyText.data(), qsizetype(keyText.size())).trimmed();
    const QByteArray utf8 = text.toUtf8();
    // Hex digits are ASCII, so 32 of them are 32 bytes.
    if (utf8.size() == 2 * kKeySize && isHexDigits(std::string_view(utf8.constData(), 32)))
        return QByteArray::fromHex(utf8);
    // A 5-byte text is followed by 11 zeros. The cut counts bytes, so it may fall inside a
    // multi-byte character.
    QByteArray bytes = utf8.left(kKeySize);
    bytes.append(kKeySize - bytes.size(), '\0');
    return bytes;
}

QByteArray NewEncryptionKeys::makeCommonKey(std::string_view infoLabel,
                                            std::string_view boardIdText, const QByteArray& salt,
                                            const QByteArray& staticKey) {
    try {
        QByteArray info(infoLabel.data(), qsizetype(infoLabel.size()));
        info.append(boardIdText.data(), qsizetype(boardIdText.size()));
        return NewEncryptionMethods::hkdfSha256(staticKey, info, salt);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("common key derivation failed: %1")
                         .arg(QString::fromUtf8(error.what())));
        return {};
    }
}

QByteArray NewEncryptionKeys::makeSessionKey(const QByteArray& salt, const QByteArray& info,
                                             const QByteArray& commonKey) {
    return NewEncryptionMethods::hkdfSha256(commonKey, info, salt);
}

} // namespace halvoro
