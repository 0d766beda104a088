#pragma once

#include <string>
#include <vector>

namespace halvoro {

class Auth;
class KnxDevice;

// What this client hears on the broker, worked out afresh from the session on every call.
class MqttTopics {
public:
    // In order: a waiting guest's building; for each board that speaks through the broker (and
    // whose building grants Internet access) its uid with "/GuestManager", "/Building", "/Music",
    // "/Users" and "/Users/" + the device user id; the user's own and each building's server
    // topic; "notifications" for staff; a touch panel's two topics. A failure part-way (no
    // account) gives the part made so far.
    static std::vector<std::string> of(const Auth& auth);
    // A board whose messages may travel through the broker: one of a building, and either its
    // building's main board or an IP product.
    static bool speaksThroughBroker(const KnxDevice& board);
};

} // namespace halvoro
