/*
 * Runs AES-ECB through OpenSSL and gives the result as Base64 where text is wanted. Whole buffers
 * go through Cipher::ecb, which picks the AES variant by key length and leaves the choice of
 * padding to its caller. PKCS#7-padded text goes through CipherSealer, which keeps one context
 * open across pieces: bytes gather in enciphered_ and move to sealed_ as soon as they can be
 * encoded. Its append calls must come before the single finish, which adds the padding. Cipher's
 * string-encrypting methods log a failure and return an empty string; deciphering and the sealer
 * throw CipherError instead.
 */
#include "core/protocol/wire/Cipher.h"

#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"
#include "core/support/Utf8Text.h"

#include <QString>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace halvoro {
namespace {

// The AES block in bytes, the same for all three key lengths. Buffers handed to OpenSSL are also
// made this much larger than their input.
constexpr int kBlock = 16;

using FetchedCipher = std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)>;

// Fetched once: OpenSSL 3 looks a cipher up by name on every set-up unless it is handed an
// explicitly fetched one, which costs more than deciphering a short code.
const EVP_CIPHER* ecbFor(qsizetype keyBytes) {
    // A failed fetch leaves a null pointer, so callers meet it exactly as they meet an unsupported
    // key length: as a null cipher, which they turn into CipherError.
    static const FetchedCipher aes128(EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr),
                                      EVP_CIPHER_free);
    static const FetchedCipher aes192(EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr),
                                      EVP_CIPHER_free);
    static const FetchedCipher aes256(EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr),
                                      EVP_CIPHER_free);
    switch (keyBytes) {
    case 16:
        return aes128.get();
    case 24:
        return aes192.get();
    case 32:
        return aes256.get();
    default:
        return nullptr;
    }
}

// Twenty bytes leave a rest of 4 and gain 12 zeros, making 32; empty or aligned input stays as it
// is. The number of zeros is recorded nowhere, so a reader can't tell them from zeros that ended
// the data.
QByteArray zeroPadded(QByteArray bytes) {
    const qsizetype rest = bytes.size() % kBlock;
    if (rest != 0) bytes.append(kBlock - rest, '\0');
    return bytes;
}

constexpr char kBase64Letters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two letters of every 12 bits, so that three bytes take two look-ups rather than four
// shifts and look-ups each: a stored account runs to megabytes of Base64.
constexpr auto kBase64Pairs = [] {
    // Entry 2 * bits holds the letter of the upper six bits and the next entry that of the lower
    // six: 65 is 1 and 1, giving "BB". The table is computed at compile time.
    std::array<char, 2 * 4096> pairs{};
    for (std::size_t bits = 0; bits < 4096; ++bits) {
        pairs[2 * bits] = kBase64Letters[bits >> 6];
        pairs[2 * bits + 1] = kBase64Letters[bits & 0x3F];
    }
    return pairs;
}();

// Appends the Base64 of `size` bytes to `out` (padded, on one line), written once into the text it
// ends up in: stored records run to megabytes.
void appendBase64(std::string& out, const char* bytes, std::size_t size) {
    // Text already in `out` stays in front. The size is rounded up to whole groups: 4 bytes make 2
    // groups, so 8 characters.
    const std::size_t at = out.size();
    out.resize(at + 4 * ((size + 2) / 3));
    char* to = out.data() + at;
    const auto* from = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t left = size;
    for (; left >= 3; left -= 3, from += 3, to += 4) {
        // The bytes of "Man" form 0x4D616E; its upper 12 bits, 0x4D6, select "TW" and its lower
        // 12, 0x16E, select "Fu".
        const std::uint32_t group =
            std::uint32_t(from[0]) << 16 | std::uint32_t(from[1]) << 8 | from[2];
        std::copy_n(&kBase64Pairs[2 * (group >> 12)], 2, to);
        std::copy_n(&kBase64Pairs[2 * (group & 0xFFF)], 2, to + 2);
    }
    if (left == 0) return;
    // One or two bytes are left. The second is read only when it exists, as it would otherwise lie
    // past the input; "M" alone becomes "TQ==".
    const std::uint32_t group =
        std::uint32_t(from[0]) << 16 | (left == 2 ? std::uint32_t(from[1]) << 8 : 0);
    to[0] = kBase64Letters[group >> 18];
    to[1] = kBase64Letters[(group >> 12) & 0x3F];
    to[2] = left == 2 ? kBase64Letters[(group >> 6) & 0x3F] : '=';
    to[3] = '=';
}

std::string base64Text(const QByteArray& bytes) {
    std::string text;
    appendBase64(text, bytes.constData(), std::size_t(bytes.size()));
    return text;
}

} // namespace

Cipher::Cipher(std::string_view keyText) {
    if (utf8CharacterCount(keyText) == 32) {
        // Checked before decoding because QByteArray::fromHex skips characters that aren't
        // hexadecimal, which would quietly give a shorter key.
        if (!isHexDigits(keyText)) throw CipherError("a 32-character key must be hexadecimal");
        key_ = QByteArray::fromHex(QByteArray(keyText.data(), qsizetype(keyText.size())));
    } else {
        key_ = QByteArray(keyText.data(), qsizetype(keyText.size()));
    }
}

QByteArray Cipher::ecb(const QByteArray& input, bool encrypt, bool pkcs7) const {
    const EVP_CIPHER* cipher = ecbFor(key_.size());
    if (!cipher) throw CipherError("AES key must be 16, 24 or 32 bytes");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(key_.constData());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        throw CipherError("AES initialisation failed");
    // Set after the initialisation, since OpenSSL wants the context set up first. With `pkcs7`
    // false the input must already be whole blocks, or the final step below fails.
    EVP_CIPHER_CTX_set_padding(ctx.get(), pkcs7 ? 1 : 0);

    // PKCS#7 adds a whole block to aligned input, so 32 bytes become 48; the spare block makes
    // room for that, and the truncation below cuts what wasn't used.
    QByteArray out(input.size() + kBlock, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        throw CipherError("AES failed (input not a whole number of blocks?)");
    out.truncate(written + finalWritten);
    return out;
}

QByteArray Cipher::encrypt(const QByteArray& plain) const {
    return ecb(plain, true, true);
}

std::string Cipher::encryptString(std::string_view text) const {
    try {
        // Given the text's length, the sealer reserves its whole output once. Catching
        // std::exception covers its CipherError as well as a failed allocation.
        CipherSealer sealer(*this, text.size());
        sealer.append(text);
        return sealer.finish();
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Error encrypting: %1").arg(QString::fromUtf8(error.what())));
        return {};
    }
}

// Both zero-padding methods end here; `errorPrefix` changes only the log line, never the result.
std::string Cipher::zeroPaddedBase64(std::string_view text, const char* errorPrefix) const {
    try {
        const QByteArray padded = zeroPadded(QByteArray(text.data(), qsizetype(text.size())));
        return base64Text(ecb(padded, true, false));
    } catch (const std::exception& error) {
        AppLogger::e(QString::fromUtf8(errorPrefix) + QString::fromUtf8(error.what()));
        return {};
    }
}

std::string Cipher::encryptStringWithZeroPadding(std::string_view text) const {
    return zeroPaddedBase64(text, "Error encrypting: ");
}

std::string Cipher::encryptStringForServer(std::string_view text) const {
    return zeroPaddedBase64(text, "Error encrypting for server: ");
}

std::string Cipher::decrypt(const QByteArray& cipherText) const {
    if (cipherText.size() % kBlock != 0)
        throw CipherError("cipher text is not a whole number of blocks");
    // QString's UTF-8 decoder replaces malformed sequences with U+FFFD.
    return QString::fromUtf8(ecb(cipherText, false, false)).toStdString();
}

std::string Cipher::decryptBase64(std::string_view base64) const {
    // Without the abort option Qt skips illegal characters and decodes the rest, so damaged text
    // would decipher to nonsense instead of being refused.
    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray(base64.data(), qsizetype(base64.size())),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw CipherError("not Base64");
    return decrypt(*decoded);
}

QByteArray Cipher::decryptBytes(const QByteArray& cipherText) const {
    // Unlike `decrypt`, a partial last block doesn't throw: 20 bytes are filled up to 32 and give
    // 32 bytes back, the last block of which isn't the original text.
    return ecb(zeroPadded(cipherText), false, false);
}

QByteArray Cipher::withoutPadding(QByteArray plain) {
    // The last byte names the padding length, read as unsigned so that bytes from 0x80 up don't
    // turn negative. A tail of 3, 3, 3 loses three bytes; a count of 0, one above 16, or a tail
    // that doesn't repeat it leaves the bytes unchanged.
    const int count = plain.isEmpty() ? 0 : static_cast<unsigned char>(plain.back());
    if (count >= 1 && count <= 16 && plain.endsWith(QByteArray(count, char(count))))
        plain.chop(count);
    return plain;
}

namespace {

// Enciphered and encoded in steps of this many bytes, so that the buffers stay small and warm.
constexpr std::size_t kSealStep = 48 * 1024;

} // namespace

CipherSealer::CipherSealer(const Cipher& cipher, std::size_t expectedBytes)
    : context_(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free) {
    const EVP_CIPHER* aes = ecbFor(cipher.key().size());
    if (!aes) throw CipherError("AES key must be 16, 24 or 32 bytes");
    const auto* key = reinterpret_cast<const unsigned char*>(cipher.key().constData());
    // PKCS#7 padding is the context's default.
    if (!context_ || EVP_EncryptInit_ex(context_.get(), aes, nullptr, key, nullptr) != 1)
        throw CipherError("AES initialisation failed");
    // PKCS#7 adds 1 to 16 bytes, so 20 expected bytes become 32 and 32 become 48, which take 64
    // characters. A wrong estimate costs only memory or a reallocation.
    const std::size_t padded = (expectedBytes / kBlock + 1) * kBlock;
    sealed_.reserve(4 * ((padded + 2) / 3));
}

CipherSealer::~CipherSealer() = default;

void CipherSealer::append(std::string_view plain) {
    while (!plain.empty()) {
        // A full step is 49,152 bytes, a multiple of both 16 and 3: starting with nothing pending,
        // it encodes to 65,536 characters and leaves no rest. The cap also keeps the length within
        // OpenSSL's int.
        const std::size_t step = std::min(plain.size(), kSealStep);
        const std::size_t before = enciphered_.size();
        // The context may hold up to 15 bytes from an earlier piece, so a step can yield more
        // bytes than it takes in. It can also yield none: after two appends of 10 bytes, the first
        // has written 0 and the second 16.
        enciphered_.resize(before + step + kBlock);
        int written = 0;
        if (EVP_EncryptUpdate(
                context_.get(), reinterpret_cast<unsigned char*>(enciphered_.data() + before),
                &written, reinterpret_cast<const unsigned char*>(plain.data()), int(step)) != 1)
            throw CipherError("AES failed");
        enciphered_.resize(before + std::size_t(written));
        plain.remove_prefix(step);
        encode(false);
    }
}

std::string CipherSealer::finish() {
    const std::size_t before = enciphered_.size();
    // The final step writes the one block that holds the bytes still waiting in the context and
    // their padding.
    enciphered_.resize(before + kBlock);
    int written = 0;
    if (EVP_EncryptFinal_ex(context_.get(),
                            reinterpret_cast<unsigned char*>(enciphered_.data() + before),
                            &written) != 1)
        throw CipherError("AES failed");
    enciphered_.resize(before + std::size_t(written));
    encode(true);
    // The explicit move is needed because returning a member would otherwise copy it.
    return std::move(sealed_);
}

void CipherSealer::encode(bool last) {
    // Before the end only multiples of three are encoded, since a '=' in the middle would break
    // the text: of 16 bytes 15 go and 1 waits at the front for the next call. The joined pieces
    // therefore equal the Base64 of the whole.
    const std::size_t whole = last ? enciphered_.size() : enciphered_.size() / 3 * 3;
    appendBase64(sealed_, enciphered_.data(), whole);
    enciphered_.erase(0, whole);
}

} // namespace halvoro
