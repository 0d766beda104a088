#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class ServerGateway;

// The server's file store of a building: named folders whose files the server names by their
// storage time ("yyyy-MM-dd-HH-mm-ss.data"), keeping as many as each upload's history count
// says. Every answer arrives once, later, on the event loop.
class BuildingFileStore {
public:
    explicit BuildingFileStore(ServerGateway& server) : server_(server) {}

    // A folder's listing: `listed` with the names in the server's order; `unreadable` for a
    // failed request or an answer that is no JSON; `refused` for JSON whose "ok" is not "ok".
    struct Listing {
        enum class Outcome { listed, unreadable, refused };
        Outcome outcome = Outcome::unreadable;
        std::vector<std::string> files{};
    };
    void list(std::int64_t buildingId, const std::string& folder,
              std::function<void(Listing)> answer);
    // Stores `bytes` as a new file of the folder (the upload's file name is "file"); whether the
    // server took it.
    void upload(std::int64_t buildingId, const std::string& folder, int historyFileCount,
                const QByteArray& bytes, std::function<void(bool stored)> answer);
    // The file's bytes; none when the request failed.
    void download(std::int64_t buildingId, const std::string& folder, const std::string& fileName,
                  std::function<void(std::optional<QByteArray>)> answer);
    // Deletes the file: the names left, or none when the request failed. An answer that names
    // no list gives `unreadable` set.
    struct Deleted {
        bool failed = true;
        bool unreadable = false;
        std::vector<std::string> files{};
    };
    void remove(std::int64_t buildingId, const std::string& folder, const std::string& fileName,
                std::function<void(Deleted)> answer);

private:
    ServerGateway& server_;
};

} // namespace halvoro
