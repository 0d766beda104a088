#pragma once

#include <QString>

#include <string_view>

namespace halvoro {

// A user text of the core (UTF-8) as the widgets show it.
inline QString uiText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace halvoro
