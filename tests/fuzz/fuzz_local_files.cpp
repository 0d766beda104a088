// Feeds arbitrary bytes as the two files the program reads at start: the local store (byte 0
// even) and the settings file (byte 0 odd). Neither may crash it; a store it cannot read is set
// aside and replaced by an empty one.

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using namespace halvoro;

namespace {
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication qtApp(*argc, *argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    folder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString dataFolder = folder->filePath(QStringLiteral("data"));
    QDir(dataFolder).removeRecursively();
    const bool store = data[0] % 2 == 0;
    const QString path = store ? StorageManager::filePath(dataFolder)
                               : folder->filePath(QStringLiteral("settings.json"));
    QDir().mkpath(dataFolder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes);
    file.close();
    if (store) {
        StorageManager manager;
        manager.init(dataFolder);
        (void)manager.readJson(storeKeys::user);
        (void)manager.readBool(storeKeys::isDark);
        manager.writeString(storeKeys::locale, "en");
    } else {
        (void)AppSettings::load(path);
    }
    return 0;
}
