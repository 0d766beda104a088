#pragma once

#include "core/protocol/CommandTypes.h"
#include "core/support/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

// Base of every board request and reply. The message's type frames it on the wire; its JSON
// object is the body.
class Command {
public:
    // `r` is `result`, or -1 (a request) without one; `tick` is `boardTick`, or 0.
    explicit Command(std::optional<std::int64_t> result = std::nullopt,
                     std::optional<std::int64_t> boardTick = std::nullopt);
    virtual ~Command();

    virtual CommandTypes commandType() const = 0;
    // Whether a legacy frame enciphers the body with the board's key.
    virtual bool encrypted() const { return true; }
    // Whether the body holds a secret (a pass phrase): it may then go to one board's own
    // address only, never to a group or broadcast address.
    virtual bool carriesSecret() const { return false; }
    virtual Json toJson() const = 0;
    // The JSON the command leaves with: `toJson` with its "user" set to `senderId`. The link
    // calls it with the session's device user id, so commands are made without a session.
    Json toJsonSentBy(std::int64_t senderId) const;
    // `toJsonSentBy` as compact text, the body that leaves. A command on the hot path writes it
    // without building the document; the text is the same.
    virtual std::string jsonTextSentBy(std::int64_t senderId) const;

    std::int64_t r = -1;
    std::int64_t tick = 0;
    // The sender: 0 until the command is sent (`toJsonSentBy`).
    std::int64_t user = 0;

protected:
    // Appends "r", "tick" and "user", in that order, after the keys `json` already holds.
    Json& appendBaseKeys(Json& json) const;
    // "r", "tick", then the keys of `middle` in their order, then "user".
    Json baseKeysAround(const Json& middle) const;
};

} // namespace halvoro
