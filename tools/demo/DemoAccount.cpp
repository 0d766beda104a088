/*
 * Builds the demo's account from the parsed fixture: the sign-in data, the alarm panel codes and
 * the boards with their items. The constructor does it in one pass over the first account's
 * buildings, once the catalogue's type names are read, since panels and board items are both told
 * apart by the name of their kind. Required fields go through listIn, textIn and integerIn, which
 * throw std::invalid_argument; many optional ones are tested for their type and left out when it
 * does not fit.
 */
#include "DemoAccount.h"

#include "core/protocol/wire/Cipher.h"

#include <QByteArray>

#include <map>
#include <optional>
#include <stdexcept>

namespace halvoro::demo {
namespace {

// The result refers into `object` and must not outlive it. A value that is not an object has no
// keys to find, so it fails with the same message as a missing list; an empty list passes.
const Json& listIn(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        throw std::invalid_argument(std::string("the demo account has no \"") + key + "\" list");
    return *found;
}

std::string textIn(const Json& object, const char* key) {
    const auto found = object.find(key);
    // An empty text counts as missing.
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::invalid_argument(std::string("the demo account has no \"") + key + "\" text");
    return found->get<std::string>();
}

std::int64_t integerIn(const Json& object, const char* key) {
    const auto found = object.find(key);
    // A number written as 1.0 is a float to the parser and is refused.
    if (found == object.end() || !found->is_number_integer())
        throw std::invalid_argument(std::string("the demo account has no integer \"") + key + "\"");
    return found->get<std::int64_t>();
}

// The name of each item type of the account's catalogue, by id.
std::map<std::int64_t, std::string> itemTypeNames(const Json& user) {
    std::map<std::int64_t, std::string> names;
    const auto types = user.find("itemTypes");
    if (types == user.end() || !types->is_array()) return names;
    // Malformed types are skipped, not refused, and a later type with the same id replaces the
    // earlier name.
    for (const Json& type : *types)
        if (type.is_object() && type.value("id", Json()).is_number_integer() &&
            type.value("name", Json()).is_string())
            names[type["id"].get<std::int64_t>()] = type["name"].get<std::string>();
    return names;
}

// The catalogue's name of `item`'s kind; "" when the catalogue does not name it.
std::string kindName(const Json& item, const std::map<std::int64_t, std::string>& typeNames) {
    // The null default makes a missing type id take the same path as one that is no integer: no
    // name.
    const Json type = item.value("item_type_id", Json());
    const auto name =
        type.is_number_integer() ? typeNames.find(type.get<std::int64_t>()) : typeNames.end();
    return name == typeNames.end() ? std::string() : name->second;
}

// The board's starting state of `item`: its id, and the kind the board plays it by (the
// catalogue's name), with a curtain's travel time and an alarm panel's zones as the account's
// options give them.
Json boardItem(const Json& item, const std::map<std::int64_t, std::string>& typeNames) {
    Json entry{{"id", integerIn(item, "id")}};
    const std::string kind = kindName(item, typeNames);
    // An item of unknown kind still reaches its board, with its id alone.
    if (kind.empty()) return entry;
    entry["kind"] = kind;
    const Json options = item.value("options", Json());
    if (kind == "curtain" && options.is_object() &&
        options.value("timer", Json()).is_number_integer())
        entry["travelMs"] = options["timer"];
    // An alarm panel knows its zones from the board database, written from its options.
    if (kind == "security" && options.is_object() && options.value("sensors", Json()).is_array()) {
        // Each zone takes its id from sensor_id and starts at status 0 unless the options give
        // one: {"sensor_id": 7} becomes {"id": 7, "status": 0}.
        Json zones = Json::array();
        for (const Json& sensor : options["sensors"])
            if (sensor.is_object() && sensor.value("sensor_id", Json()).is_number_integer())
                zones.push_back(
                    {{"id", sensor["sensor_id"]}, {"status", sensor.value("status", Json(0))}});
        entry["zones"] = zones;
    }
    return entry;
}

// The code a panel keeps for `panelUser`, deciphered as a client does: under the Base64 text of
// the user's mobile number, without its padding; none when it does not decipher.
std::optional<std::string> panelCode(const Json& panelUser, const std::string& mobile) {
    const Json password = panelUser.value("password", Json());
    if (!password.is_string()) return std::nullopt;
    try {
        const std::string key = QByteArray::fromStdString(mobile).toBase64().toStdString();
        // NUL and backspace characters are dropped wherever they stand, then outer white space, so
        // "1234" followed by four backspaces gives "1234". A text left empty is still returned as
        // a code.
        const QByteArray code =
            QByteArray::fromStdString(Cipher(key).decryptBase64(password.get<std::string>()))
                .replace('\0', QByteArray())
                .replace('\b', QByteArray())
                .trimmed();
        return code.toStdString();
    } catch (const CipherError&) {
        // A password that does not decipher costs the demo that panel's code, not its start.
        return std::nullopt;
    }
}

} // namespace

DemoAccount::DemoAccount(const Json& fixture) {
    if (!fixture.is_object()) throw std::invalid_argument("the demo fixture is not an object");
    const Json& accounts = listIn(fixture, "accounts");
    // Accounts after the first are not read.
    if (accounts.empty() || !accounts[0].is_object())
        throw std::invalid_argument("the demo fixture has no account");
    const Json& account = accounts[0];
    // Needed before the buildings are walked, because the panel codes are deciphered with it.
    mobile_ = textIn(account, "mobile");
    mapTileKey_ = textIn(fixture, "mapTileKey");
    code_ = textIn(account, "code");
    const auto user = account.find("user");
    if (user == account.end() || !user->is_object())
        throw std::invalid_argument("the demo account has no user");
    const auto typeNames = itemTypeNames(*user);
    const Json userId = user->value("id", Json());
    for (const Json& building : listIn(*user, "buildings")) {
        const std::string buildingName = textIn(building, "name");
        const Json& items = listIn(building, "items");
        for (const Json& item : items) {
            const Json options = item.value("options", Json());
            if (kindName(item, typeNames) != "security" || !options.is_object()) continue;
            // A panel is listed only when the account's user is among its users and the code
            // deciphers; other security items still go to their board below.
            for (const Json& panelUser : options.value("users", Json::array()))
                if (panelUser.is_object() && panelUser.value("user_id", Json()) == userId)
                    if (const auto code = panelCode(panelUser, mobile_))
                        panels_.push_back({.name = textIn(item, "name"),
                                           .buildingName = buildingName,
                                           .code = *code});
        }
        for (const Json& device : listIn(building, "devices")) {
            DemoBoard board{.id = integerIn(device, "id"),
                            .uid = textIn(device, "uid"),
                            .key = textIn(device, "pk"),
                            .buildingName = buildingName,
                            .items = Json::array()};
            // Every item of the building is checked against each device, so all of them need an
            // integer device_id. With devices 5 and 6, an item of device 6 goes to the second
            // board only, and one of device 9 to neither.
            for (const Json& item : items)
                if (integerIn(item, "device_id") == board.id)
                    board.items.push_back(boardItem(item, typeNames));
            boards_.push_back(std::move(board));
        }
    }
    if (boards_.empty()) throw std::invalid_argument("the demo account has no boards");
}

} // namespace halvoro::demo
