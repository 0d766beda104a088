#pragma once

#include "core/support/JsonRead.h"

#include <string>
#include <string_view>

// Reply reading tables: what a reader makes of a body, written back with the reply's own writer.

// The written-back reply, or "throws" when the reader rejects the body with json::JsonReadError.
// Any other exception escapes and fails the test.
template <typename Reply> std::string readBack(std::string_view body) {
    try {
        return Reply::fromJson(halvoro::parseJson(body)).toJson().dump();
    } catch (const halvoro::json::JsonReadError&) {
        return "throws";
    }
}

using ReadBackFunction = std::string (*)(std::string_view);

// One row: `read` applied to `body` gives `base` with `changes` merged over it (in the base's
// key order), or "throws" when `changes` is null.
struct ReadCase {
    ReadBackFunction read;
    const char* base;
    const char* body;
    const char* changes;

    std::string expected() const {
        if (!changes) return "throws";
        halvoro::Json json = halvoro::parseJson(base);
        json.update(halvoro::parseJson(changes), true);
        return json.dump();
    }
};
