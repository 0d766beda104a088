/*
 * Makes the ids of remotes, keys and key groups, the first two at random and the last from the
 * clock.
 */
#include "core/model/remote/URIds.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace halvoro {

namespace {
constexpr std::int64_t kFirstId = 1000000;
constexpr std::int64_t kIdRange = 8999999;
} // namespace

std::int64_t drawRemoteRecordId(QRandomGenerator& random) {
    // `bounded` excludes its limit, so the highest id is 9999998.
    return kFirstId + random.bounded(qint64(kIdRange));
}

std::string keyGroupId(const QDateTime& localTime) {
    const QDateTime local = localTime.toLocalTime();
    // Without zero padding the length varies: Monday 00:01:05 gives "1" and "65", so "165".
    return std::to_string(local.date().dayOfWeek()) +
           std::to_string(local.time().msecsSinceStartOfDay() / 1000);
}

} // namespace halvoro
