#pragma once

#include <QString>

#include <functional>

namespace halvoro {

// This computer's folders as the scan for songs sees them. The scan calls it from a worker
// thread, so an implementation holds no state that the calls share.
class LocalFolders {
public:
    virtual ~LocalFolders() = default;

    // Every file under `folder`, at any depth, by its full path, passed to `onFile` until it
    // returns false. Links are neither followed nor listed: what the scan reads stays inside the
    // folders the user chose. A subfolder that cannot be read is passed over. False when `folder`
    // itself cannot be listed.
    virtual bool listFiles(const QString& folder,
                           const std::function<bool(const QString& path)>& onFile) const = 0;
    // The file's length in bytes; -1 when it cannot be read.
    virtual qint64 fileSize(const QString& path) const = 0;
};

// The folders of this computer through Qt's file system classes: each folder's entries in name
// order, a subfolder's contents where the subfolder comes.
class QtLocalFolders final : public LocalFolders {
public:
    bool listFiles(const QString& folder,
                   const std::function<bool(const QString& path)>& onFile) const override;
    qint64 fileSize(const QString& path) const override;
};

} // namespace halvoro
