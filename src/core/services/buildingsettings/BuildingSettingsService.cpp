/*
 * Carries out building settings requests: the name, support access, the clocks, the balance and a
 * restart of the boards. Server requests about a building hold it weakly; an accepted reply may
 * update the building, if it still exists, before the outcome is reported. Commands to the main
 * board go through the router without waiting, and answers come as signals that the constructor
 * and the watch methods connect to. Cancelling support uses both paths, the board first and then
 * the server, with the callback held by board uid in between.
 */
#include "core/services/buildingsettings/BuildingSettingsService.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/system/COMM_SYS_CANCEL_SUPPORT.h"
#include "core/protocol/system/COMM_SYS_GET_TIME.h"
#include "core/protocol/system/COMM_SYS_RESTART.h"
#include "core/protocol/system/COMM_SYS_SET_TIME.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/Clock.h"

#include <QString>

#include <array>
#include <utility>

namespace halvoro {
namespace {

using SettingsOutcome = BuildingSettingsService::Outcome;
using SettingsDone = BuildingSettingsService::Done;

// An empty callback is allowed and simply not called.
void settingsReport(const SettingsDone& done, SettingsOutcome outcome) {
    if (done) done(outcome);
}

// The outcome of a reply by its "msg"; `lowerCase` also takes "OK" and the like.
SettingsOutcome settingsOutcomeOf(const std::optional<QByteArray>& body, bool lowerCase = false) {
    if (!answerJson(body).is_object()) return SettingsOutcome::noAnswer;
    const std::string msg = answerMsg(body);
    // With `lowerCase`, "OK" and "Ok" are accepted as well; without it they are refusals. Only
    // rename asks for the looser reading.
    const bool ok =
        lowerCase ? QString::fromStdString(msg).toLower() == QLatin1String("ok") : msg == "ok";
    return ok ? SettingsOutcome::accepted : SettingsOutcome::refused;
}

// The integers `keys` of the reply's "time" object, in order; none unless each is one.
std::optional<std::array<int, 6>> settingsClockFields(const Json& reply,
                                                      const std::array<const char*, 6>& keys) {
    const Json* time = reply.is_object() ? json::find(reply, "time") : nullptr;
    if (!time || !time->is_object()) return std::nullopt;
    std::array<int, 6> fields{};
    // The key order fixes the meaning of the positions: 0 is the year, 1 the month, 2 the day,
    // then hour, minute and second. One missing or non-integer value voids the whole clock, so no
    // half-read time gets out.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json* value = json::find(*time, keys[i]);
        if (!value || !value->is_number_integer()) return std::nullopt;
        fields[i] = value->get<int>();
    }
    return fields;
}

// The year comes apart from the fields because the two sources count it differently; fields[0] is
// not read here. Impossible values, such as month 13 or hour 24, give no time instead of being
// wrapped round.
std::optional<QDateTime> settingsLocalTime(int year, const std::array<int, 6>& fields) {
    const QDate date(year, fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

// The building's charge in a reply: its integer "balance"; refused without one, noAnswer when
// the reply or the value does not read.
std::pair<SettingsOutcome, std::int64_t> settingsBalanceOf(const Json& reply) {
    if (!reply.is_object()) return {SettingsOutcome::noAnswer, 0};
    const Json* balance = json::find(reply, "balance");
    // For example, a "balance" of 5000 is accepted with 5000, null is refused, and the text "5000"
    // or the fraction 12.5 is no answer. The 0 beside a failure is a filler and must not be
    // stored.
    if (!balance || balance->is_null()) return {SettingsOutcome::refused, 0};
    if (!balance->is_number_integer()) return {SettingsOutcome::noAnswer, 0};
    return {SettingsOutcome::accepted, balance->get<std::int64_t>()};
}

} // namespace

// These two signals complete what cancelSupport and setBoardLocation begin, so they are connected
// for the whole life of the service and not per request.
BuildingSettingsService::BuildingSettingsService(Parts parts) : parts_(parts) {
    connect(&parts_.boardLink, &BoardLinkKeeper::supportCancelled, this,
            &BuildingSettingsService::supportCancelledOnBoard);
    connect(&parts_.boardReplies, &AuthenticationManagement::boardLocationAnswered, this,
            &BuildingSettingsService::boardLocationAnswered);
}

// The name in memory changes only once the server accepts it, and before `done` runs, so the
// callback already sees the new one. It is copied into the callback because the caller's string
// may be gone by then.
void BuildingSettingsService::rename(Building& building, const std::string& name,
                                     SettingsDone done) const {
    if (!building.isAdmin) return settingsReport(done, SettingsOutcome::notAllowed);
    std::weak_ptr<Building> weak = building.weak_from_this();
    parts_.server.call(Urls::editBuilding,
                       {{"name", name}, {"building_id", std::to_string(building.id)}}, true,
                       [weak, name, done = std::move(done)](std::optional<QByteArray> body) {
                           const SettingsOutcome outcome = settingsOutcomeOf(body, true);
                           const auto held = weak.lock();
                           if (outcome == SettingsOutcome::accepted && held) held->name = name;
                           settingsReport(done, outcome);
                       });
}

void BuildingSettingsService::readSupportTime(Building& building, SettingsDone done) const {
    // A building without employees has no support time to read, so the server is not asked and
    // `supportMinutes` stays as it was.
    if (building.employees().empty()) return settingsReport(done, SettingsOutcome::noAnswer);
    std::weak_ptr<Building> weak = building.weak_from_this();
    parts_.server.call(Urls::getEmployeeAccessTime, {{"building_id", std::to_string(building.id)}},
                       true, [weak, done = std::move(done)](std::optional<QByteArray> body) {
                           const SettingsOutcome outcome = settingsOutcomeOf(body);
                           const auto held = weak.lock();
                           if (outcome == SettingsOutcome::accepted && held) {
                               const Json reply = answerJson(body);
                               const Json* minutes = json::find(reply, "minutes");
                               // An accepted reply without an integer "minutes" sets 0, so an
                               // older value does not linger.
                               held->supportMinutes = minutes && minutes->is_number_integer()
                                                          ? minutes->get<std::int64_t>()
                                                          : 0;
                           }
                           settingsReport(done, outcome);
                       });
}

// Serves two calls: without `code` the request changes nothing in the building, and with it an
// accepted reply records the minutes. The same endpoint answers both.
void BuildingSettingsService::enableSupport(Building& building, std::int64_t minutes,
                                            const std::optional<std::string>& code,
                                            SettingsDone done) const {
    if (!building.isAdmin) return settingsReport(done, SettingsOutcome::notAllowed);
    ServerGateway::Query query{{"min", std::to_string(minutes)},
                               {"building_id", std::to_string(building.id)}};
    if (code) query.emplace_back("code", *code);
    std::weak_ptr<Building> weak = building.weak_from_this();
    // Noted before the call because the reply does not say which of the two it answers; a code
    // that is given but empty still counts as given.
    const bool granting = code.has_value();
    parts_.server.call(
        Urls::enableEmployeeAccess, query, true,
        [weak, minutes, granting, done = std::move(done)](std::optional<QByteArray> body) {
            const SettingsOutcome outcome = settingsOutcomeOf(body);
            const auto held = weak.lock();
            if (outcome == SettingsOutcome::accepted && granting && held)
                held->supportMinutes = minutes;
            settingsReport(done, outcome);
        });
}

// Accepted is not reported here: `done` waits under the board's uid until supportCancelledOnBoard
// hears from the board.
void BuildingSettingsService::cancelSupport(Building& building, SettingsDone done) {
    if (!building.isAdmin) return settingsReport(done, SettingsOutcome::notAllowed);
    KnxDevice* board = building.getDevice();
    if (!board) return settingsReport(done, SettingsOutcome::noAnswer);
    // The server hears of it only once the board has let the support staff go.
    cancelling_[board->uid] = {building.weak_from_this(), std::move(done)};
    // Sent after the entry is stored, so that a quick confirmation finds it.
    parts_.router.send(COMM_SYS_CANCEL_SUPPORT(building.uv), board);
}

void BuildingSettingsService::supportCancelledOnBoard(KnxDevice& board) {
    const auto found = cancelling_.find(board.uid);
    // The signal can also come for a board on which nothing was asked here; it is then ignored.
    if (found == cancelling_.end()) return;
    const auto building = found->second.first.lock();
    SettingsDone done = std::move(found->second.second);
    if (!building) {
        cancelling_.erase(found);
        return settingsReport(done, SettingsOutcome::noAnswer);
    }
    std::weak_ptr<Building> weak = building;
    parts_.server.call(Urls::cancelEmployeeAccess, {{"building_id", std::to_string(building->id)}},
                       true, [weak, done = std::move(done)](std::optional<QByteArray> body) {
                           const SettingsOutcome outcome = settingsOutcomeOf(body);
                           const auto held = weak.lock();
                           if (outcome == SettingsOutcome::accepted && held)
                               held->supportMinutes = 0;
                           settingsReport(done, outcome);
                       });
}

// True means the command was handed to the main board's link, not that the boards have restarted.
bool BuildingSettingsService::restartBoards(const Building& building) const {
    KnxDevice* board = building.getDevice();
    if (!board) return false;
    parts_.router.send(COMM_SYS_RESTART(true, 0), board);
    return true;
}

// Returns nothing: the reply reaches whoever registered with watchBoardTime, so register before
// asking.
void BuildingSettingsService::askBoardTime(const Building& building) const {
    if (KnxDevice* board = building.getDevice()) parts_.router.send(COMM_SYS_GET_TIME(), board);
}

void BuildingSettingsService::watchBoardTime(QObject* context,
                                             std::function<void(const QDateTime&)> onTime) const {
    connect(&parts_.boardReplies, &AuthenticationManagement::boardTimeAnswered, context,
            [onTime = std::move(onTime)](const Json& reply) {
                // A reply without a complete clock is not one.
                if (const auto time = boardTimeOf(reply)) onTime(*time);
            });
}

// `answer` is called without a check and must not be empty. It gets no value when the reply is
// missing or holds no complete clock.
void BuildingSettingsService::askServerTime(
    std::function<void(std::optional<QDateTime>)> answer) const {
    parts_.server.call(Urls::information, {}, false,
                       [answer = std::move(answer)](std::optional<QByteArray> body) {
                           answer(serverTimeOf(answerJson(body)));
                       });
}

// Accepted means the command was sent. Whether the board took the time shows only in the
// read-back, which arrives through watchBoardTime.
SettingsOutcome BuildingSettingsService::setBoardTime(const Building& building,
                                                      const QDateTime& time) const {
    if (!building.isAdmin) return SettingsOutcome::notAllowed;
    if (!building.getDevice()) return SettingsOutcome::noAnswer;
    parts_.router.send(COMM_SYS_SET_TIME(time), building.getDevice());
    // The read-back outlives the screen, not the building.
    std::weak_ptr<const Building> weak = building.weak_from_this();
    // Captured in place of the service, so the delayed call needs only the router to be alive.
    CommandRouter& router = parts_.router;
    // The wait gives the board time to set its clock before it is asked. The main board is looked
    // up anew afterwards, since the building or its board may have gone meanwhile; then nothing is
    // sent.
    parts_.clock.singleShot(kReadBackDelayMs, [weak, &router] {
        const auto held = weak.lock();
        if (KnxDevice* board = held ? held->getDevice() : nullptr)
            router.send(COMM_SYS_GET_TIME(), board);
    });
    return SettingsOutcome::accepted;
}

std::optional<QDateTime> BuildingSettingsService::boardTimeOf(const Json& reply) {
    const auto fields =
        settingsClockFields(reply, {"year", "month", "date", "hour", "minutes", "seconds"});
    if (!fields) return std::nullopt;
    // The board sends the year counted from 2000, so 24 becomes 2024.
    return settingsLocalTime(2000 + (*fields)[0], *fields);
}

std::optional<QDateTime> BuildingSettingsService::serverTimeOf(const Json& reply) {
    const auto fields =
        settingsClockFields(reply, {"year", "month", "day", "hour", "minute", "second"});
    if (!fields) return std::nullopt;
    // The server sends the full year, so nothing is added; its keys also differ from the board's
    // ("day" for "date", "minute" for "minutes").
    return settingsLocalTime((*fields)[0], *fields);
}

// Reports the log entries along with the outcome. They are optional: a reply with a good balance
// but no list under "logs", "data" is still accepted, with no logs.
void BuildingSettingsService::readBalance(Building& building, BalanceDone done) const {
    if (!building.isAdmin) {
        if (done) done(Outcome::notAllowed, std::nullopt);
        return;
    }
    std::weak_ptr<Building> weak = building.weak_from_this();
    parts_.server.callAt(
        Urls::getBuildingBalance, std::to_string(building.id), true,
        [weak, done = std::move(done)](std::optional<QByteArray> body) {
            const Json reply = answerJson(body);
            const std::pair<SettingsOutcome, std::int64_t> read = settingsBalanceOf(reply);
            std::optional<Json> logs;
            if (read.first == SettingsOutcome::accepted) {
                // Only storing the balance needs the building; the logs are handed on even if it
                // has gone.
                if (const auto held = weak.lock()) held->balance = read.second;
                const Json* page = json::find(reply, "logs");
                const Json* list = page && page->is_object() ? json::find(*page, "data") : nullptr;
                if (list && list->is_array()) logs = *list;
            }
            if (done) done(read.first, std::move(logs));
        });
}

void BuildingSettingsService::increaseBalance(Building& building, std::int64_t amount,
                                              SettingsDone done) const {
    // An amount equal to the minimum passes. A smaller one gives the same outcome as a missing
    // right, so the caller cannot tell the two apart from it.
    if (!building.isAdmin || amount < kMinimumCharge)
        return settingsReport(done, SettingsOutcome::notAllowed);
    std::weak_ptr<Building> weak = building.weak_from_this();
    parts_.server.callAtWithBody(Urls::increaseBuildingBalance, std::to_string(building.id),
                                 Json{{"amount", amount}}, true,
                                 [weak, done = std::move(done)](std::optional<QByteArray> body) {
                                     const std::pair<SettingsOutcome, std::int64_t> read =
                                         settingsBalanceOf(answerJson(body));
                                     const auto held = weak.lock();
                                     // The balance is the one the server returns, not the old one
                                     // plus `amount`, so charges made elsewhere are counted too.
                                     if (read.first == SettingsOutcome::accepted && held)
                                         held->balance = read.second;
                                     settingsReport(done, read.first);
                                 });
}

} // namespace halvoro
