#pragma once

#include "core/model/remote/URKeyType.h"
#include "core/support/Json.h"

#include <QRandomGenerator>

#include <cstdint>
#include <vector>

namespace halvoro {

// One key of a remote with the code learned into it.
struct URKey {
    // A new key of this kind without a code, with a fresh id.
    explicit URKey(URKeyType kind, QRandomGenerator& random = *QRandomGenerator::global());

    // 0 when the record gave none.
    std::int64_t id = 0;
    // Kept for records made elsewhere.
    std::int64_t layId = 0;
    // The code's version: raised by one at each learning.
    std::int64_t v = 0;
    URKeyType tag = URKeyType::Unknown;
    // The code as the board delivered it; empty until one is learned.
    std::vector<std::int64_t> data;

    // Throws json::JsonReadError for an unknown "tag", a missing "layId" or a mistyped value.
    static URKey fromJson(const Json& json);
    // {"id", "layId", "v", "tag", "data"}.
    Json toJson() const;

    void createId(QRandomGenerator& random = *QRandomGenerator::global());

    friend bool operator==(const URKey&, const URKey&) = default;

private:
    URKey() = default;
};

} // namespace halvoro
