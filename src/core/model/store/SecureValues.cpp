/*
 * Seals the store's secrets under the install key and opens them again. Writers end in
 * storeSealed, which gets or makes the key, lets a callback encipher the text and stores the
 * result; the callback takes either a whole text or a record sealed piece by piece. Readers end in
 * read, which deciphers, strips the padding and checks what is left. Each value must be read with
 * the padding it was written with. Once the install key is replaced, values sealed under the old
 * one read as absent.
 */
#include "core/model/store/SecureValues.h"

#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <utility>

namespace halvoro {
namespace {

constexpr std::size_t kBlock = 16;

// The cipher takes its key as hex text: 16 key bytes become 32 characters.
Cipher cipherFor(const QByteArray& key) {
    return Cipher(key.toHex().toStdString());
}

// Removes PKCS#7 padding; false when the text does not end in valid padding.
bool removePkcs7(std::string& text) {
    if (text.empty() || text.size() % kBlock != 0) return false;
    // The last byte tells the padding's length. Eleven bytes of text are followed by five bytes of
    // 0x05: pad is 5, bytes 11 to 15 are compared and 11 remain. Since the text holds at least one
    // block and pad is at most 16, the subtraction below cannot wrap.
    const auto pad = static_cast<unsigned char>(text.back());
    if (pad == 0 || pad > kBlock) return false;
    for (std::size_t i = text.size() - pad; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) != pad) return false;
    text.resize(text.size() - pad);
    return true;
}

// Zero padding does not record its length, so every zero byte at the end goes; JSON text has no
// raw zero bytes of its own to lose.
void removeTrailingZeros(std::string& text) {
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
}

void trim(std::string& text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

QString quoted(std::string_view key) {
    return QLatin1Char('"') + QString::fromUtf8(key.data(), qsizetype(key.size())) +
           QLatin1Char('"');
}

} // namespace

bool SecureValues::writeUser(std::string_view userJson) {
    return write(storeKeys::user, userJson, Padding::Pkcs7);
}

std::optional<std::string> SecureValues::readUser() const {
    return read(storeKeys::user, Padding::Pkcs7);
}

bool SecureValues::writeGuest(std::string_view guestJson) {
    return write(storeKeys::guest, guestJson, Padding::Pkcs7);
}

std::optional<std::string> SecureValues::readGuest() const {
    return read(storeKeys::guest, Padding::Pkcs7);
}

bool SecureValues::writeTouchPanelConfig(std::string_view registrationJson) {
    return write(storeKeys::tpConfig, registrationJson, Padding::Pkcs7);
}

std::optional<std::string> SecureValues::readTouchPanelConfig() const {
    return read(storeKeys::tpConfig, Padding::Pkcs7);
}

bool SecureValues::writeServerConfigs(std::string_view settingsJson) {
    return write(storeKeys::serverConfigs, settingsJson, Padding::Zeros);
}

std::optional<std::string> SecureValues::readServerConfigs() const {
    return read(storeKeys::serverConfigs, Padding::Zeros, false);
}

bool SecureValues::writeUserRecord(const RecordWriter& write, std::size_t expectedBytes) {
    return writeRecord(storeKeys::user, write, expectedBytes);
}

bool SecureValues::writeGuestRecord(const RecordWriter& write, std::size_t expectedBytes) {
    return writeRecord(storeKeys::guest, write, expectedBytes);
}

bool SecureValues::writeRecord(std::string_view key, const RecordWriter& write,
                               std::size_t expectedBytes) {
    // Handed over in pieces of this size: small enough to stay in the processor's cache.
    constexpr std::size_t kPieceBytes = 32 * 1024;
    // The lambda may capture by reference because storeSealed calls it before returning.
    return storeSealed(key, [&write, expectedBytes](const Cipher& cipher) {
        CipherSealer sealer(cipher, expectedBytes);
        JsonTextWriter writer;
        writer.drainTo([&sealer](std::string_view text) { sealer.append(text); }, kPieceBytes);
        write(writer);
        // Takes the tail left in the writer after the last drained piece; without it the sealed
        // record would lose its end.
        sealer.append(writer.take());
        return sealer.finish();
    });
}

bool SecureValues::write(std::string_view key, std::string_view json, Padding padding) {
    return storeSealed(key, [json, padding](const Cipher& cipher) {
        return padding == Padding::Pkcs7 ? cipher.encryptString(json)
                                         : cipher.encryptStringWithZeroPadding(json);
    });
}

bool SecureValues::storeSealed(std::string_view key,
                               const std::function<std::string(const Cipher&)>& seal) {
    // May make the key on first use, whereas read below calls readKey, so that looking at a value
    // never creates or replaces a key.
    const auto installKey = _keys.keyForWriting();
    if (!installKey) {
        AppLogger::e(QStringLiteral("no install key; %1 not stored").arg(quoted(key)));
        return false;
    }
    std::string sealed;
    // The record writer runs inside this call and may throw. Returning before writeString keeps a
    // half-written record out of the store.
    try {
        sealed = seal(cipherFor(*installKey));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("%1 not stored: %2").arg(quoted(key), error.what()));
        return false;
    }
    // The cipher's own failures give no text (logged).
    if (sealed.empty()) return false;
    return _store.writeString(key, std::move(sealed));
}

std::optional<std::string> SecureValues::read(std::string_view key, Padding padding,
                                              bool mustBeJson) const {
    if (!_store.containsKey(key)) return std::nullopt;
    const auto installKey = _keys.readKey();
    if (!installKey) {
        AppLogger::i(QStringLiteral("no install key; stored %1 is unusable").arg(quoted(key)));
        return std::nullopt;
    }
    std::string text;
    try {
        text = cipherFor(*installKey).decryptBase64(_store.readString(key));
    } catch (const CipherError&) {
        // An empty text fails the checks below, so a cipher error ends as an absent value like the
        // other failures.
        text.clear();
    }
    bool unpadded = true;
    if (padding == Padding::Pkcs7)
        unpadded = removePkcs7(text);
    else
        removeTrailingZeros(text);
    // Must follow the unpadding: padding bytes such as 0x0a and 0x0d are also blanks, and trimming
    // them first would break the block length.
    trim(text);
    // A wrong key can by chance leave valid padding, so records must also parse as JSON.
    if (!unpadded || text.empty() || (mustBeJson && parseJsonOrDiscarded(text).is_discarded())) {
        AppLogger::e(
            QStringLiteral("stored %1 does not decipher; treated as absent").arg(quoted(key)));
        return std::nullopt;
    }
    return text;
}

} // namespace halvoro
