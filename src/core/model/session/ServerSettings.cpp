/*
 * Replaces the parsed settings and their source text together, keeping both in step.
 */
#include "core/model/session/ServerSettings.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

void ServerSettings::replace(Json settings, std::string text) {
    settings_ = std::move(settings);
    text_ = std::move(text);
}

} // namespace halvoro
