#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace halvoro::fakeapi {

// One part of a multipart/form-data body: a text field, or a file when it names a file name.
struct FormPart {
    std::string name;
    std::optional<std::string> fileName;
    std::string contentType;
    QByteArray bytes;
};

// Reads a multipart/form-data body as the client's multipart uploads write it (RFC 7578).
// None when the content type names no boundary or the body does not follow it.
std::optional<std::vector<FormPart>> readMultipartForm(const QByteArray& contentType,
                                                       const QByteArray& body);

} // namespace halvoro::fakeapi
