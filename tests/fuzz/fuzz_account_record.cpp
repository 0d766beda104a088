// Feeds arbitrary text as the account record the server sends and the store keeps: read it for a
// session, prepare its buildings and typed items, write it back.

#include "core/model/User.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/TestApp.h"

#include <QCoreApplication>

#include <cstdint>

using namespace halvoro;

namespace {
test::TestApp* app = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication qtApp(*argc, *argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    app = new test::TestApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json json =
        parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.is_discarded()) return 0;
    try {
        const auto user = User::fromJson(json, &app->context());
        app->auth().user = user;
        (void)user->toJson().dump();
        app->auth().logout();
    } catch (const json::JsonReadError&) {
    }
    return 0;
}
