/*
 * Gives model tests an account read from disk and a temporary sign-in. SessionScope works on the
 * session shared through auth(): the constructor saves user and mode before overwriting them and
 * the destructor puts them back, so nested scopes must end in reverse order.
 */
#include "core/model/ModelFixtures.h"

#include "core/model/User.h"
#include "core/services/Auth.h"
#include "core/support/JsonCodec.h"

#include <fstream>
#include <stdexcept>

namespace halvoro::test {

Json userFixture() {
    const std::string path = std::string(HALVORO_TESTS_DIR) + "/core/model/fixtures/user.json";
    std::ifstream file(path);
    // Throwing here makes the test report the path rather than a parse error on empty text.
    if (!file) throw std::runtime_error("missing fixture " + path);
    return parseJson(std::string(std::istreambuf_iterator<char>(file), {}));
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

SessionScope::SessionScope(std::shared_ptr<User> user, bool touchPanelMode)
    : previousUser_(auth().user), previousTouchPanelMode_(auth().touchPanelMode) {
    auth().user = std::move(user);
    auth().touchPanelMode = touchPanelMode;
}

SessionScope::~SessionScope() {
    auth().user = previousUser_;
    auth().touchPanelMode = previousTouchPanelMode_;
}

} // namespace halvoro::test
