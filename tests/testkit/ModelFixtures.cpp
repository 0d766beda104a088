/*
 * Reads the account fixture by its path under the source root and lists the keys of JSON objects.
 */
#include "testkit/ModelFixtures.h"

#include "core/support/JsonCodec.h"
#include "testkit/BuildPaths.h"

#include <fstream>
#include <stdexcept>

namespace halvoro::test {

Json userFixture() {
    const std::string path = sourceRoot().toStdString() + "/tests/core/model/fixtures/user.json";
    std::ifstream file(path);
    // Throwing here names the missing path, instead of leaving the parser to deal with empty text.
    if (!file) throw std::runtime_error("missing fixture " + path);
    return parseJson(std::string(std::istreambuf_iterator<char>(file), {}));
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

} // namespace halvoro::test
