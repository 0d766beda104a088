/*
 * Builds the telegram that arms or disarms an alarm panel, turning the zone list into JSON and
 * placing it last, after the status and settings.
 */
#include "core/protocol/telegram/SECURITY_SET.h"

#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

JsonValue zonesJson(const std::vector<SECURITY_SET::Zone>& zones) {
    // Starting from an explicit array makes an empty zone list go out as [] rather than null; two
    // zones give two objects in the caller's order.
    Json list = Json::array();
    for (const SECURITY_SET::Zone& zone : zones)
        list.push_back({{"id", zone.id}, {"status", zone.status}});
    return list;
}

} // namespace

SECURITY_SET::SECURITY_SET(std::int64_t itemId, std::int64_t status, const Settings& settings,
                           const std::vector<Zone>& zones)
    : TelegramCommand(itemId, TelegramCommandTypes::SECURITY_SET,
                      {{"status", status},
                       {"enableDelay", settings.enableDelay},
                       {"alarmOff", settings.alarmOff},
                       {"guardTime", settings.guardTime},
                       {"alarm", settings.alarm},
                       {"delayCounter", settings.delayCounter},
                       {"voice", settings.voice},
                       {"zones", zonesJson(zones)}}) {}

} // namespace halvoro
