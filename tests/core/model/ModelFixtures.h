#pragma once

#include "core/support/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class User;

namespace test {

// The server's account record of tests/core/model/fixtures/user.json.
Json userFixture();

// The keys of an object, in order.
std::vector<std::string> keysOf(const Json& object);

// Signs `user` in for the scope, in touch-panel mode or not; restores the session after.
class SessionScope {
public:
    explicit SessionScope(std::shared_ptr<User> user, bool touchPanelMode = false);
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

private:
    std::shared_ptr<User> previousUser_;
    bool previousTouchPanelMode_;
};

} // namespace test
} // namespace halvoro
