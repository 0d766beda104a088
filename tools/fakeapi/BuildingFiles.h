#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro::fakeapi {

// What buildings keep on the server, in memory: each building's remote list under its
// version, and the files of its storage folders.
class BuildingFiles {
public:
    // 0 before the first upload.
    std::int64_t remotesVersion(std::int64_t buildingId) const;
    std::optional<QByteArray> remotes(std::int64_t buildingId) const;
    // Keeps `list` as the building's next version, which it answers.
    std::int64_t storeRemotes(std::int64_t buildingId, QByteArray list);

    // Keeps `bytes` in the folder under `name` (replacing a file of that name), then only the
    // newest `keep` files (names sort by time).
    void saveFile(std::int64_t buildingId, const std::string& folder, const std::string& name,
                  QByteArray bytes, std::size_t keep);
    // Newest first.
    std::vector<std::string> fileNames(std::int64_t buildingId, const std::string& folder) const;
    // Removes the named file; false when there is none.
    bool deleteFile(std::int64_t buildingId, const std::string& folder, const std::string& name);
    // `name` when the folder has no file of it, else the name of the next second free after it
    // (names are "yyyy-MM-dd-HH-mm-ss.data"): two saves in one second keep two files.
    std::string freeName(std::int64_t buildingId, const std::string& folder,
                         const std::string& name) const;
    // The named file, or the newest when `name` is empty.
    std::optional<QByteArray> file(std::int64_t buildingId, const std::string& folder,
                                   const std::string& name) const;

private:
    using Folder = std::map<std::string, QByteArray>;
    const Folder* folder(std::int64_t buildingId, const std::string& name) const;

    std::map<std::int64_t, std::pair<std::int64_t, QByteArray>> remotes_;
    std::map<std::pair<std::int64_t, std::string>, Folder> folders_;
};

} // namespace halvoro::fakeapi
