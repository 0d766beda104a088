/*
 * Stores remote lists by building and files by building and folder. Reading goes through `find`,
 * so asking about an unknown building or folder creates nothing; only storing adds entries. Age is
 * never recorded: a folder is a map sorted by name, so its first file counts as the oldest and its
 * last as the newest, which holds only while names are fixed-width times.
 */
#include "BuildingFiles.h"

#include <QDateTime>

#include <algorithm>

namespace halvoro::fakeapi {

std::int64_t BuildingFiles::remotesVersion(std::int64_t buildingId) const {
    const auto list = remotes_.find(buildingId);
    return list == remotes_.end() ? 0 : list->second.first;
}

std::optional<QByteArray> BuildingFiles::remotes(std::int64_t buildingId) const {
    const auto list = remotes_.find(buildingId);
    if (list == remotes_.end()) return std::nullopt;
    return list->second.second;
}

std::int64_t BuildingFiles::storeRemotes(std::int64_t buildingId, QByteArray list) {
    // A building's first access creates version 0 with no bytes, so its first upload answers 1 and
    // the next one 2.
    auto& [version, bytes] = remotes_[buildingId];
    bytes = std::move(list);
    return ++version;
}

void BuildingFiles::saveFile(std::int64_t buildingId, const std::string& folder,
                             const std::string& name, QByteArray bytes, std::size_t keep) {
    Folder& files = folders_[{buildingId, folder}];
    files[name] = std::move(bytes);
    // A `keep` of 0 counts as 1. With `keep` 2 and files ending in -01, -02 and -03, the one in
    // -01 goes; a new file whose name sorts first would itself be dropped.
    while (files.size() > std::max<std::size_t>(keep, 1))
        files.erase(files.begin());
}

bool BuildingFiles::deleteFile(std::int64_t buildingId, const std::string& folderName,
                               const std::string& name) {
    const auto found = folders_.find({buildingId, folderName});
    // The folder stays in the map after its last file is gone, so a found folder may be empty.
    return found != folders_.end() && found->second.erase(name) > 0;
}

std::string BuildingFiles::freeName(std::int64_t buildingId, const std::string& folderName,
                                    const std::string& name) const {
    const Folder* files = folder(buildingId, folderName);
    const QString format = QStringLiteral("yyyy-MM-dd-HH-mm-ss");
    // The last five characters, ".data", are cut off to leave the time.
    QDateTime at = QDateTime::fromString(QString::fromStdString(name).chopped(5), format);
    std::string free = name;
    // A name that holds no valid time ends the loop at once and comes back unchanged, even if
    // taken. Otherwise a taken "...-10-00-59.data" moves on to "...-10-01-00.data", and further
    // until a name is free.
    while (files && files->count(free) && at.isValid()) {
        at = at.addSecs(1);
        free = at.toString(format).toStdString() + ".data";
    }
    return free;
}

const BuildingFiles::Folder* BuildingFiles::folder(std::int64_t buildingId,
                                                   const std::string& name) const {
    const auto found = folders_.find({buildingId, name});
    return found == folders_.end() ? nullptr : &found->second;
}

std::vector<std::string> BuildingFiles::fileNames(std::int64_t buildingId,
                                                  const std::string& folderName) const {
    std::vector<std::string> names;
    if (const Folder* files = folder(buildingId, folderName))
        for (auto file = files->rbegin(); file != files->rend(); ++file)
            names.push_back(file->first);
    return names;
}

std::optional<QByteArray> BuildingFiles::file(std::int64_t buildingId,
                                              const std::string& folderName,
                                              const std::string& name) const {
    const Folder* files = folder(buildingId, folderName);
    // An emptied folder must be caught here, because taking the last element of an empty map is
    // undefined.
    if (!files || files->empty()) return std::nullopt;
    if (name.empty()) return files->rbegin()->second;
    const auto found = files->find(name);
    if (found == files->end()) return std::nullopt;
    return found->second;
}

} // namespace halvoro::fakeapi
