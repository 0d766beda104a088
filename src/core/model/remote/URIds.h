#pragma once

#include <cstdint>
#include <string>

class QDateTime;
class QRandomGenerator;

namespace halvoro {

// A fresh id of a remote or a key: 1000000 plus a uniform random integer below 8999999, so
// always seven digits.
std::int64_t drawRemoteRecordId(QRandomGenerator& random);

// The id of a key group made at `localTime`: the weekday (1 Monday to 7 Sunday) followed by the
// second of the day, both in decimal. Groups made in the same second of a weekday share it.
std::string keyGroupId(const QDateTime& localTime);

} // namespace halvoro
