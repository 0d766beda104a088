/*
 * Asks the server for its version a set delay after start and opens the update page when an update
 * has become compulsory. The request takes two asynchronous steps, an internet check and the
 * version call, and then handle weighs the answer. The page opens only if the server's version and
 * its last forced version are both newer than the running one and the deadline is not after the
 * server's time.
 */
#include "core/services/UpdateCheck.h"

#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <QDateTime>

#include <optional>

namespace halvoro {

namespace {

// A date-time of the answer; the current time when the text does not parse, none when the
// value is missing or no text.
std::optional<QDateTime> dateTimeOf(const Json* value, const Clock& clock) {
    if (!value || !value->is_string()) return std::nullopt;
    const QDateTime parsed =
        QDateTime::fromString(QString::fromStdString(value->get<std::string>()), Qt::ISODateWithMs);
    return parsed.isValid() ? parsed : QDateTime::fromMSecsSinceEpoch(clock.nowMs());
}

} // namespace

UpdateCheck::UpdateCheck(ServerGateway& gateway, Clock& clock, AppStatics& statics,
                         ReplaceRoutes replaceRoutes)
    : gateway_(gateway), clock_(clock), statics_(statics), replaceRoutes_(std::move(replaceRoutes)),
      startTimer_(clock) {}

void UpdateCheck::start() {
    startTimer_.start(kStartDelayMs, [this] {
        startTimer_.stop();
        checkForUpdate();
    });
}

void UpdateCheck::checkForUpdate() {
    // The callbacks hold a weak handle, since either may come after this object is gone; the
    // second reaches the object through the handle alone.
    std::weak_ptr<UpdateCheck*> weak = self_;
    gateway_.checkConnectedToInternet([this, weak](bool connected) {
        if (!connected || weak.expired()) return;
        gateway_.callWithBody(Urls::checkVersion, Json{{"app_mime", "exe"}}, false,
                              [weak](std::optional<QByteArray> answer) {
                                  const auto self = weak.lock();
                                  if (self && answer && !answer->isEmpty())
                                      (*self)->handle(*answer);
                              });
    });
}

void UpdateCheck::handle(const QByteArray& answer) {
    const Json reply = parseJsonOrDiscarded(answer.toStdString());
    const Json* version = json::find(reply, "version");
    if (!version || !version->is_string()) return;
    // Recorded before the comparison, so the shared value is set even when no update follows.
    statics_.serverVersion = AppVersion{version->get<std::string>()};
    const AppVersion& running = statics_.appVersion;
    if (!statics_.serverVersion.biggerThan(running)) return;

    const Json* updateInfo = json::find(reply, "updateInfo");
    const Json* lastForce = updateInfo ? json::find(*updateInfo, "lastForceVersion") : nullptr;
    if (lastForce && !lastForce->is_string()) return;
    // Running 2.0 with a forced version of 3.0 goes on; a forced 1.5, or none (taken as 0.0.0),
    // leaves the update optional.
    if (!AppVersion{lastForce ? lastForce->get<std::string>() : "0.0.0"}.biggerThan(running))
        return;
    const auto serverTime = dateTimeOf(json::find(reply, "serverTime"), clock_);
    const auto deadline =
        dateTimeOf(updateInfo ? json::find(*updateInfo, "deadline") : nullptr, clock_);
    if (!serverTime || !deadline) return;
    // Equal times count as passed. A missing deadline has already ended the method above, so it
    // does not force the page.
    if (*deadline <= *serverTime) {
        AppLogger::i(QStringLiteral("version %1 is required: opening the update page")
                         .arg(QString::fromStdString(statics_.serverVersion.text)));
        replaceRoutes_(kUpdateRoute);
    }
}

} // namespace halvoro
