/*
 * Requests a building's logs, notes which months were covered and hands incoming entries to their
 * items. Requests leave through askMainBoard; replies enter at handleCommand, which marks the logs
 * as loaded and so stops getLogs from asking again. As the state is on the building, separate
 * LogManager objects work on the same data.
 */
#include "core/services/LogManager.h"

#include "core/model/board/CommandRouter.h"
#include "core/model/building/Building.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/item/Item.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/system/COMM_SYS_GET_LOGS.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <QDateTime>

namespace halvoro {

// Year 2025 and month 3 give "202503"; without the padding it would be "20253".
std::string LogManager::monthKey(int year, int month) {
    return QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')).toStdString();
}

void LogManager::getLogs() {
    const SessionContext* context = building_.context;
    // Item id 0 stands for the whole building's log. Once the logs are loaded, the second test is
    // skipped, so nothing is sent or logged.
    if (!building_.logsLoaded && !askMainBoard(0)) {
        AppLogger::d(
            QStringLiteral("logs of building %1 not asked: no main board").arg(building_.id));
    }
    const QDate today = (context && context->clock)
                            ? QDateTime::fromMSecsSinceEpoch(context->clock->nowMs()).date()
                            : QDate::currentDate();
    downloadLogs(today.year(), today.month());
    // QDate handles the turn of the year: from January 2025 it goes to December 2024.
    const QDate monthBefore = QDate(today.year(), today.month(), 1).addMonths(-1);
    downloadLogs(monthBefore.year(), monthBefore.month());
}

void LogManager::getItemLog(std::int64_t itemId) {
    askMainBoard(itemId);
}

bool LogManager::askMainBoard(std::int64_t itemId) {
    const SessionContext* context = building_.context;
    KnxDevice* mainBoard = building_.getDevice();
    if (!mainBoard || !context || !context->router) return false;
    context->router->send(COMM_SYS_GET_LOGS(itemId), mainBoard);
    return true;
}

void LogManager::downloadLogs(int year, int month) {
    if (!building_.checkAccess(AccessTypes::Log)) return;
    // Sends no request, only notes the month; a month already noted keeps its entry.
    building_.logMonths.try_emplace(monthKey(year, month), true);
}

void LogManager::handleCommand(const ReceivedCommand&, const Json& reply) {
    const Json* entries = json::find(reply, "log");
    if (!entries) return;
    // Set before the entries are looked at, so an empty list also counts as arrived.
    building_.logsLoaded = true;
    setLogsInItems(*entries);
}

void LogManager::setLogsInItems(const Json& entries) {
    if (!entries.is_array()) {
        AppLogger::d(QStringLiteral("log of building %1 is not a list").arg(building_.id));
        return;
    }
    for (const Json& entry : entries) {
        const Json* id = json::find(entry, "id");
        // An entry with a missing or non-integer id is skipped alone, and the rest still reach
        // their items.
        if (!id || !id->is_number_integer()) continue;
        if (const auto item = building_.findItem(id->get<std::int64_t>())) item->addLogEntry(entry);
    }
}

} // namespace halvoro
