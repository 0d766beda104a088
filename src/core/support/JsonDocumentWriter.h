#pragma once

#include "core/support/JsonCodec.h"
#include "core/support/JsonWriter.h"

#include <vector>

namespace halvoro {

// Builds the JSON document a record writes: the form of `toJson()`.
class JsonDocumentWriter final : public JsonWriter {
public:
    using JsonWriter::value;

    JsonDocumentWriter& beginObject() override;
    JsonDocumentWriter& endObject() override;
    JsonDocumentWriter& beginArray() override;
    JsonDocumentWriter& endArray() override;
    JsonDocumentWriter& key(std::string_view name) override;

    JsonDocumentWriter& value(std::int64_t number) override;
    JsonDocumentWriter& value(bool flag) override;
    JsonDocumentWriter& value(double number) override;
    JsonDocumentWriter& value(std::string_view text) override;
    JsonDocumentWriter& value(const Json& json) override;
    JsonDocumentWriter& null() override;

    // The document written; the writer is left empty.
    Json take();

private:
    // Puts `json` where the next value goes and gives where it went.
    Json& place(Json json);

    Json root_;
    // The containers open, innermost last. Only the innermost grows, so the others stay put.
    std::vector<Json*> open_;
    std::string key_;
};

} // namespace halvoro
