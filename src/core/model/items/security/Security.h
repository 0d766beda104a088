#pragma once

#include "core/model/item/Item.h"
#include "core/model/items/security/SecurityNumber.h"
#include "core/model/items/security/SecurityRemote.h"
#include "core/model/items/security/SecurityUser.h"
#include "core/model/items/security/SecurityZone.h"

namespace halvoro {

// The alarm panel of a building's main board. Its zones, users and phone numbers come from
// the server in the options; its live state from the board.
class Security : public Item {
public:
    explicit Security(const Item& item);

    // -1 until the board reports it, then 0 disarmed, 1 armed.
    std::int64_t status = -1;
    // Seconds between the arming command and the panel being armed.
    std::int64_t enableDelay = 0;
    // Seconds after which the siren stops; 0 never.
    std::int64_t alarmOff = 0;
    // Reported by the board and sent back unchanged.
    std::int64_t guardTime = 0;
    bool alarm = false;
    std::int64_t delayCounter = 0;
    // File name of the voice the panel plays; "" for none.
    std::string voice;
    // As the board last reported them.
    std::vector<SecurityZone> zones;
    // Channels of sensors the board reports faulty.
    std::vector<std::int64_t> faults;
    std::vector<SecurityRemote> remotes;
    // From the options ("sensors", "users", "contacts").
    std::vector<SecurityZone> optionZones;
    std::vector<SecurityUser> users;
    std::vector<SecurityNumber> phoneNumbers;

    // Reads the options' lists again; a missing key keeps its list, and a malformed list (or no
    // options) ends the reading quietly with the lists read so far.
    Security& fillOptions();
    // {"sensors", "users", "numbers", "admin"}. Throws when a panel user is not a member of the
    // building or no panel user is administrator.
    JsonValue generateOptions() override;
};

} // namespace halvoro
