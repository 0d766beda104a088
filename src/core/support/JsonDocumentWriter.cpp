/*
 * Builds a JSON tree in memory from a sequence of writer calls. Each value goes through place,
 * which puts it at the root, at the end of the innermost open array or under the pending key.
 * Begin and end calls must pair up, since they push and pop the container that receives the next
 * value.
 */
#include "core/support/JsonDocumentWriter.h"

#include <utility>

namespace halvoro {

Json& JsonDocumentWriter::place(Json json) {
    if (open_.empty()) {
        root_ = std::move(json);
        return root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
        parent.push_back(std::move(json));
        return parent.back();
    }
    // Indexing adds a missing key at the end; a repeated key keeps its position and takes the
    // later value.
    Json& slot = parent[key_];
    slot = std::move(json);
    return slot;
}

JsonDocumentWriter& JsonDocumentWriter::beginObject() {
    // The stack needs the address of the object inside the tree, so it is placed before being
    // filled.
    open_.push_back(&place(Json::object()));
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::endObject() {
    open_.pop_back();
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::beginArray() {
    open_.push_back(&place(Json::array()));
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::endArray() {
    open_.pop_back();
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::key(std::string_view name) {
    key_.assign(name);
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::value(std::int64_t number) {
    place(number);
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::value(bool flag) {
    place(flag);
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::value(double number) {
    place(number);
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::value(std::string_view text) {
    place(std::string(text));
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::value(const Json& json) {
    place(json);
    return *this;
}

JsonDocumentWriter& JsonDocumentWriter::null() {
    place(nullptr);
    return *this;
}

Json JsonDocumentWriter::take() {
    // The open pointers lead into the tree about to be handed over.
    open_.clear();
    return std::exchange(root_, Json());
}

} // namespace halvoro
