/*
 * Turns an install key into the bytes stored at rest and back, with one pair of functions per
 * platform chosen at compile time. On Windows the bytes pass through the user-bound data
 * protection calls, elsewhere through hexadecimal text. The two stored forms are not
 * interchangeable. Failure comes back as an empty optional, so a caller has to test the result
 * before using the key.
 */
#include "core/model/store/UserKeyProtection.h"

#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, whose types it uses.
#include <dpapi.h>
#endif

namespace halvoro {

#ifdef Q_OS_WIN

namespace {

// The blob borrows the array's memory, so `bytes` must outlive it. The const is cast away because
// DATA_BLOB has no const pointer; the callers pass the blob as input.
DATA_BLOB blobOf(const QByteArray& bytes) {
    DATA_BLOB blob;
    blob.cbData = DWORD(bytes.size());
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData()));
    return blob;
}

// Takes the system's buffer, wipes and frees it.
QByteArray takeBlob(DATA_BLOB& blob) {
    QByteArray bytes(reinterpret_cast<const char*>(blob.pbData), qsizetype(blob.cbData));
    // Wiping has to follow the copy above and precede LocalFree, or the plain key would linger in
    // released memory.
    SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
    return bytes;
}

} // namespace

std::optional<QByteArray> sealUserKey(const QByteArray& key) {
    DATA_BLOB in = blobOf(key);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"install key", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
        AppLogger::e(QStringLiteral("cannot protect the install key (error %1)")
                         .arg(qulonglong(GetLastError())));
        return std::nullopt;
    }
    return takeBlob(out);
}

std::optional<QByteArray> unsealUserKey(const QByteArray& sealed, int keyBytes) {
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out)) {
        AppLogger::e(QStringLiteral("cannot unprotect the install key (error %1)")
                         .arg(qulonglong(GetLastError())));
        return std::nullopt;
    }
    QByteArray key = takeBlob(out);
    if (key.size() != keyBytes) return std::nullopt;
    return key;
}

#else

std::optional<QByteArray> sealUserKey(const QByteArray& key) {
    return key.toHex();
}

std::optional<QByteArray> unsealUserKey(const QByteArray& sealed, int keyBytes) {
    // A 32-byte key takes 64 digits. Length and digits are checked first because fromHex skips
    // invalid characters instead of failing.
    if (sealed.size() != 2 * keyBytes) return std::nullopt;
    if (!isHexDigits(std::string_view(sealed.constData(), size_t(sealed.size()))))
        return std::nullopt;
    return QByteArray::fromHex(sealed);
}

#endif

} // namespace halvoro
