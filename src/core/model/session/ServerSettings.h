#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <optional>
#include <string>

namespace halvoro {

// The server settings of this run ({"version", "mqtt", "wss", "deviceUrl", ...}): where the
// broker is and how to sign in to it, and where boards fetch their firmware; and the text they
// were read from, which boards are given as it came. None until settings that read arrived; the
// main service replaces them, the broker link and the board uploads read them.
class ServerSettings {
public:
    // Null until settings arrived.
    const Json* json() const { return settings_.get(); }
    const std::optional<std::string>& text() const { return text_; }

    void replace(Json settings, std::string text);

private:
    JsonValue settings_;
    std::optional<std::string> text_;
};

} // namespace halvoro
