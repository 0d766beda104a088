#pragma once

#include "core/model/remote/URKey.h"
#include "core/model/remote/URLayouts.h"
#include "core/support/Json.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// A group of keys of one row, of one of the fifteen kinds. The kinds differ only in their data
// (type text, width, default keys) until the screens draw them, so one class carries its kind
// instead of a subclass per kind; the screens pick the drawing by `kind`.
struct URLayout {
    // A new group of `kind`, made at `madeAt` (which gives its id), with a fresh key per
    // default key.
    static URLayout fromType(URLayouts kind, const QDateTime& madeAt = QDateTime::currentDateTime(),
                             QRandomGenerator& random = *QRandomGenerator::global());
    // Throws json::JsonReadError for a "type" that names no kind, a missing "id", "type", "flex"
    // or "buttonText", or a key that fails. Without "keys" the group has no keys at all.
    static URLayout fromJson(const Json& json);
    // {"id", "type", "keys", "flex", "buttonText"}.
    Json toJson() const;

    // The kind's name.
    std::string_view type() const { return urLayoutsName(kind); }

    std::string id;
    URLayouts kind = URLayouts::Power;
    // Buttons name their key by position in this list.
    std::vector<URKey> keys;
    // Width in twelfths of a row; a row's groups take at most 12.
    std::int64_t flex = 0;
    // Kept for records made elsewhere.
    std::string buttonText;

    friend bool operator==(const URLayout&, const URLayout&) = default;
};

} // namespace halvoro
