/*
 * Reads the fixture into the parts the server answers from and builds a few replies out of them.
 * The constructor hands each section to the member that keeps it, with a default for most absent
 * keys, then checks the shape of the sections used as objects. The reply methods work on copies,
 * so requests leave the fixture data unchanged.
 */
#include "ApiData.h"

#include "core/support/JsonCodec.h"

#include <QDateTime>

#include <stdexcept>

namespace halvoro::fakeapi {
namespace {

// May return `fallback` itself, often a temporary that lives only to the end of the calling
// expression, so callers copy the value at once.
const Json& member(const Json& fixture, const char* key, const Json& fallback) {
    if (!fixture.is_object()) throw std::invalid_argument("the fixture is not a JSON object");
    const auto found = fixture.find(key);
    return found == fixture.end() ? fallback : *found;
}

} // namespace

// Members are built in the header's order, not this list's: `accounts` must stay declared before
// `guests`, which is given it. A missing "accounts" arrives as null, which AccountStore refuses.
ApiData::ApiData(const Json& fixture)
    : accounts(member(fixture, "accounts", Json())),
      guests(accounts, member(fixture, "guestMobile", Json("09000000000")).get<std::string>(),
             member(fixture, "guests", Json::array())),
      tickets(member(fixture, "tickets", Json::array()),
              member(fixture, "ticketPageSize", Json(10)).get<std::size_t>()),
      certificates(member(fixture, "panels", Json::array())),
      packages(member(fixture, "packages", Json::object())),
      helps_(member(fixture, "helps", Json::object())),
      floorImages_(member(fixture, "floorImages", Json::object())),
      appVersion_(member(fixture, "appVersion", Json{{"version", "0.0.1"}})),
      mapTileKey_(member(fixture, "mapTileKey", Json("local-map-key")).get<std::string>()) {
    if (!floorImages_.is_object()) throw std::invalid_argument("\"floorImages\" is not an object");
    if (!helps_.is_object()) throw std::invalid_argument("\"helps\" is not an object");
    if (!appVersion_.is_object()) throw std::invalid_argument("\"appVersion\" is not an object");
    if (!packages.is_object()) throw std::invalid_argument("\"packages\" is not an object");
}

Json ApiData::serverSettings() const {
    Json settings = {{"version", settingsVersion}};
    // Without a broker host both "mqtt" and "wss" are left out rather than sent empty.
    if (!addresses.brokerHost.empty()) {
        settings["mqtt"] = {{"url", addresses.brokerHost},
                            {"port", addresses.brokerPort},
                            {"username", ""},
                            {"password", ""}};
        settings["wss"] = {{"url", addresses.brokerHost}, {"port", addresses.brokerPort}};
    }
    settings["deviceUrl"] = "https://localhost:" + std::to_string(addresses.apiPort);
    return settings;
}

Json ApiData::appVersion() const {
    Json reply = appVersion_;
    // A "serverTime" in the fixture wins, which gives a fixed clock; otherwise local time is
    // filled in per call.
    if (!reply.contains("serverTime"))
        reply["serverTime"] = QDateTime::currentDateTime()
                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  .toStdString();
    return reply;
}

// An unknown tag gives an empty list, not an error.
Json ApiData::helpTopics(const std::string& tag) const {
    const auto topics = helps_.find(tag);
    return topics == helps_.end() ? Json::array() : *topics;
}

std::optional<QByteArray> ApiData::floorImage(const std::string& fileName) const {
    const auto found = floorImages_.find(fileName);
    // An entry that is no text counts as no picture.
    if (found == floorImages_.end() || !found->is_string()) return std::nullopt;
    return QByteArray::fromBase64(QByteArray::fromStdString(found->get<std::string>()));
}

} // namespace halvoro::fakeapi
