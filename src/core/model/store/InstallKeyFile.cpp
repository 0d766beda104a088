/*
 * Keeps the install key as one sealed file, checked and unsealed on reading. A new key is sealed
 * before the disk is touched, so a sealing failure leaves the old file in place. The inherited
 * keyForWriting calls createKey whenever readKey gives none, which covers an unusable file as well
 * as a missing one.
 */
#include "core/model/store/InstallKeyFile.h"

#include "core/model/store/PrivateFiles.h"
#include "core/model/store/UserKeyProtection.h"
#include "core/support/AppLogger.h"

#include <QFile>
#include <QStandardPaths>

#include <openssl/rand.h>

namespace halvoro {

InstallKeyFile::InstallKeyFile(const QString& folder)
    : _folder(folder), _path(folder + QStringLiteral("/install.key")) {}

QString InstallKeyFile::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

std::optional<QByteArray> InstallKeyFile::readKey() {
    if (!usablePrivateFile(_path)) return std::nullopt;
    QFile file(_path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        AppLogger::e(QStringLiteral("cannot read the install key: %1").arg(file.errorString()));
        return std::nullopt;
    }
    auto key = unsealUserKey(file.readAll(), kKeyBytes);
    if (!key) AppLogger::e(QStringLiteral("the install key file is unusable"));
    return key;
}

std::optional<QByteArray> InstallKeyFile::createKey() {
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1) {
        AppLogger::e(QStringLiteral("no random bytes for the install key"));
        return std::nullopt;
    }
    const auto sealed = sealUserKey(key);
    if (!sealed || !makePrivateFolder(_folder)) return std::nullopt;
    // Values sealed under the previous key stay unreadable without it, so its file is renamed, and
    // when that fails no new key replaces it.
    if (QFile::exists(_path) && !setAsideBrokenFile(_path)) return std::nullopt;
    if (!writePrivateFile(_path, *sealed)) return std::nullopt;
    AppLogger::i(QStringLiteral("made a new install key"));
    return key;
}

} // namespace halvoro
