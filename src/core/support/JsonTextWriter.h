#pragma once

#include "core/support/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace halvoro {

// Writes compact JSON text exactly as the JSON library's dump() writes the same document, but
// straight from values: for large files, building the document first costs several times the
// writing. Keys are written in the order given.
class JsonTextWriter final : public JsonWriter {
public:
    using JsonWriter::value;

    JsonTextWriter& beginObject() override;
    JsonTextWriter& endObject() override;
    JsonTextWriter& beginArray() override;
    JsonTextWriter& endArray() override;
    JsonTextWriter& key(std::string_view name) override;

    JsonTextWriter& value(std::int64_t number) override;
    JsonTextWriter& value(bool flag) override;
    JsonTextWriter& value(double number) override;
    JsonTextWriter& value(std::string_view text) override;
    JsonTextWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonTextWriter& value(const std::string& text) { return value(std::string_view(text)); }
    // A whole document, as its dump().
    JsonTextWriter& value(const Json& json) override;
    JsonTextWriter& null() override;

    // Where the writer stands, to go back to when what follows is not to be kept.
    struct Mark {
        std::size_t bytes = 0;
        std::size_t depth = 0;
        bool containerEmpty = true;
        bool afterKey = false;
    };
    Mark mark() const;
    // Drops everything written since `at`, in the container open then.
    void rollBack(const Mark& at);
    // The text written since `at`.
    std::string_view textSince(const Mark& at) const;

    // Whether `text` is written between quotes as it stands (valid UTF-8 with nothing to escape),
    // so that a caller may write a large text itself instead of copying it into the writer.
    static bool isPlainText(std::string_view text);

    // Hands the text written so far to `sink` whenever it has grown to `bytes`, so that a large
    // file goes on in pieces instead of being held whole; take() then gives the rest. A mark
    // from before a handover can no longer be rolled back to.
    void drainTo(std::function<void(std::string_view text)> sink, std::size_t bytes);
    // The length of all the text written, handed over or not.
    std::size_t size() const { return drained_ + used_; }

    // Makes room for `bytes` of text at once, so that a large file is not copied as it grows.
    void reserve(std::size_t bytes);
    // The text written (since the last handover); the writer is left empty.
    std::string take();

private:
    // Where the next `bytes` of text go; `used_` grows by what is written there.
    char* room(std::size_t bytes);
    void grow(std::size_t bytes);
    void put(char c);
    void put(std::string_view text);
    // Where a value or container of at most `bytes` goes, after the comma that separates it from
    // the one before in the open object or array.
    char* token(std::size_t bytes);
    // Hands the text written to the sink.
    void drain();
    // A value written as it stands: a number, a literal.
    void putWord(std::string_view word);
    template <typename Number> void putNumber(Number number);
    // A text between quotes, escaped, followed by `after` unless it is '\0'.
    void putText(std::string_view text, char after);
    // The same for a text with something to escape after its first `run` bytes; apart, so that
    // the common case stays small.
    [[gnu::noinline]] void putEscaped(std::string_view text, std::size_t run, char after);
    void open(char bracket);
    void close(char bracket);

    // The text is its first `used_` bytes; the rest is room already made, written into without
    // growing the string a character at a time.
    std::string out_;
    std::size_t used_ = 0;
    std::function<void(std::string_view)> sink_;
    static constexpr std::size_t kNoDrain = SIZE_MAX;
    std::size_t drainBytes_ = kNoDrain;
    // Bytes handed to the sink.
    std::size_t drained_ = 0;
    // Open containers.
    std::size_t depth_ = 0;
    // The open container has a member already: the next one follows a comma.
    bool needsComma_ = false;
    bool afterKey_ = false;
};

} // namespace halvoro
