/*
 * Cuts a form body into its parts at the boundary the content type names. readMultipartForm walks
 * from delimiter to delimiter and hands the bytes between two of them to readPart, which separates
 * the header lines from the content and takes the field name, file name and type from them. A
 * delimiter followed by anything unexpected, or a part without a blank line after its headers,
 * makes the whole result none, so a caller does not get half a form.
 */
#include "MultipartForm.h"

#include <QList>

namespace halvoro::fakeapi {
namespace {

// The value of `name` among the "; name=value" parameters of a header, unquoted.
std::optional<QByteArray> headerParameter(const QByteArray& header, const QByteArray& name) {
    for (QByteArray parameter : header.split(';')) {
        parameter = parameter.trimmed();
        const qsizetype equals = parameter.indexOf('=');
        // Pieces without '=', such as the leading "form-data", are passed over. Only the header's
        // side is lowered, so `name` has to be given in lower case.
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != name) continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

std::optional<FormPart> readPart(const QByteArray& part) {
    const qsizetype headersEnd = part.indexOf("\r\n\r\n");
    if (headersEnd < 0) return std::nullopt;
    FormPart read;
    // Splitting at '\n' leaves a '\r' at the end of each line but the last; the trimming below
    // takes it off.
    for (const QByteArray& line : part.left(headersEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type") read.contentType = value.toStdString();
        if (name != "content-disposition") continue;
        if (const auto field = headerParameter(value, "name")) read.name = field->toStdString();
        if (const auto file = headerParameter(value, "filename"))
            read.fileName = file->toStdString();
    }
    read.bytes = part.mid(headersEnd + 4);
    return read;
}

} // namespace

std::optional<std::vector<FormPart>> readMultipartForm(const QByteArray& contentType,
                                                       const QByteArray& body) {
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data")) return std::nullopt;
    const auto boundary = headerParameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty()) return std::nullopt;
    const QByteArray delimiter = "--" + *boundary;
    const QByteArray partEnd = "\r\n" + delimiter;
    // Each part runs from the line after a delimiter to the line break before the next one.
    qsizetype at = body.indexOf(delimiter);
    if (at < 0) return std::nullopt;
    std::vector<FormPart> parts;
    while (true) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--") return parts;
        if (body.mid(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        const qsizetype next = body.indexOf(partEnd, at);
        if (next < 0) return std::nullopt;
        auto part = readPart(body.mid(at, next - at));
        if (!part) return std::nullopt;
        parts.push_back(std::move(*part));
        // Skips the line break only, so `at` stands on the delimiter again, as the top of the loop
        // expects: with `next` at 50 it becomes 52.
        at = next + 2;
    }
}

} // namespace halvoro::fakeapi
