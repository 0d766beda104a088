/*
 * Works out the topics to subscribe from the signed-in user, the user's boards and buildings, and
 * the touch panel registration. Boards are filtered by whether they speak through the broker and
 * whether their building grants Internet access. Nothing is kept between calls, so a changed
 * session shows only when the list is asked for again.
 */
#include "core/link/MqttTopics.h"

#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/session/Auth.h"
#include "core/support/AppLogger.h"

#include <stdexcept>

namespace halvoro {

bool MqttTopics::speaksThroughBroker(const KnxDevice& board) {
    const Building* building = board.building;
    if (!building) return false;
    // A deviceId of 0 means no main board is set, so a board whose own id is 0 must not match it.
    if (building->deviceId != 0 && building->deviceId == board.id) return true;
    const Version* version = board.getVersion();
    return version && version->speaksIp();
}

std::vector<std::string> MqttTopics::of(const Auth& auth) {
    std::vector<std::string> topics;
    try {
        const User* user = auth.user.get();
        if (!user) throw std::runtime_error("nobody is signed in");
        if (user->guest && user->waiting)
            topics.push_back("server/building/" + std::to_string(user->guestBuildingId));
        const std::string deviceUserId = std::to_string(auth.deviceUserId());
        for (const auto& board : user->devices()) {
            // The order matters: speaksThroughBroker refuses a board without a building, which
            // makes the dereference after it valid.
            if (!board || !speaksThroughBroker(*board) ||
                !board->building->checkAccess(AccessTypes::Internet))
                continue;
            for (const char* suffix : {"/GuestManager", "/Building", "/Music", "/Users"})
                topics.push_back(board->uid + suffix);
            topics.push_back(board->uid + "/Users/" + deviceUserId);
        }
        topics.push_back("server/user/" + std::to_string(user->id));
        for (const auto& building : user->buildings)
            if (building) topics.push_back("server/building/" + std::to_string(building->id));
        if (user->isAnyEmployeeType(false)) topics.emplace_back("notifications");
        if (auth.touchPanelMode) {
            topics.push_back(auth.registration.uid + "/TouchPanel");
            topics.push_back(auth.registration.uid + "/TouchPanelSync");
        }
    } catch (const std::exception& error) {
        // With nobody signed in the list is empty; a later failure keeps the topics already added.
        AppLogger::d(QStringLiteral("MQTT topics cut short: %1").arg(error.what()));
    }
    return topics;
}

} // namespace halvoro
