#pragma once

#include "core/model/store/InstallKeyStore.h"

#include <QString>

namespace halvoro {

// The install key in a file of its own, readable only by the user and sealed by the platform
// (UserKeyProtection), in the configuration folder: another folder than the store's.
class InstallKeyFile : public InstallKeyStore {
public:
    explicit InstallKeyFile(const QString& folder = defaultFolder());

    // The application's configuration folder.
    static QString defaultFolder();

    const QString& path() const { return _path; }

    std::optional<QByteArray> readKey() override;
    std::optional<QByteArray> createKey() override;

private:
    QString _folder;
    QString _path;
};

} // namespace halvoro
