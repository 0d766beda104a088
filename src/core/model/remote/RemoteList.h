#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class URRemote;

// A building's remotes in list order. An element that does not read as a remote keeps its place
// and is written back as it came, so that the list this client uploads never drops a remote it
// cannot read (a damaged one, or a later client's).
class RemoteList {
public:
    // Each element of `array` read as a remote; `array` must be a JSON array.
    static RemoteList fromJson(const Json& array);
    Json toJson() const;

    // The remotes that read, in list order; the screens change them in place.
    std::vector<std::shared_ptr<URRemote>> remotes() const;
    std::size_t unreadableCount() const;

    // Puts `remote` in the place of the first remote with its id, or at the end.
    void replaceOrAppend(std::shared_ptr<URRemote> remote);
    // Removes every remote with this id.
    void removeId(const std::string& remoteId);

private:
    // A remote, or else the element that did not read.
    struct Entry {
        std::shared_ptr<URRemote> remote;
        JsonValue unreadable;
    };
    std::vector<Entry> entries_;
};

} // namespace halvoro
