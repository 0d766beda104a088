#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

// The server requests these layers make, by what they are for; the server client maps each to
// its address.
enum class ServerEndpoint {
    // The newest application version and its update terms.
    checkVersion,
    // A floor's plan picture, by the floor's id.
    displayImage,
    // The help pages of a tag.
    getHelpList,
    // A building's remote list: its version, the list file, and the upload of a new list.
    getRemotesVersion,
    downloadRemotes,
    uploadRemotes,
    // A building's file storage on the server, by folder.
    saveToApiStorage,
    getApiFileInDirectory,
    downloadApiFile,
};

// What the core asks of the maker's servers. The network client implements it; tests fake it.
// Every answer arrives exactly once, later, on the event loop.
class ServerGateway {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;
    // The body of a successful answer; none when the request failed.
    using Answer = std::function<void(std::optional<QByteArray> body)>;

    virtual ~ServerGateway() = default;

    // Calls `endpoint` by its method with `query`; with the signed-in user's token when
    // `withToken`. The body arrives for a status from 200 to 299.
    virtual void call(ServerEndpoint endpoint, const Query& query, bool withToken,
                      Answer answer) = 0;
    // A multipart POST with the signed-in user's token: `fields` as form fields and `bytes` as
    // one file whose field and file name are `fileField`. True for status 200.
    virtual void upload(ServerEndpoint endpoint, const Query& fields, const std::string& fileField,
                        const QByteArray& bytes, std::function<void(bool uploaded)> answer) = 0;
    // Downloads the file `fileName`, named on the server by `urlParam`.
    virtual void download(ServerEndpoint endpoint, const std::string& urlParam,
                          const std::string& fileName, Answer answer) = 0;
    // Whether the maker's server host answers a ping; false on any failure.
    virtual void checkConnectedToInternet(std::function<void(bool connected)> answer) = 0;
};

} // namespace halvoro
