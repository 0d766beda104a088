#pragma once

#include "core/support/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace halvoro {

namespace test {

// The server's account record of tests/core/model/fixtures/user.json.
Json userFixture();

// The keys of an object, in order.
std::vector<std::string> keysOf(const Json& object);

} // namespace test
} // namespace halvoro
