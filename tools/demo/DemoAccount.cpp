#include "DemoAccount.h"

#include <map>
#include <stdexcept>

namespace halvoro::demo {
namespace {

const Json& listIn(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        throw std::invalid_argument(std::string("the demo account has no \"") + key + "\" list");
    return *found;
}

std::string textIn(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::invalid_argument(std::string("the demo account has no \"") + key + "\" text");
    return found->get<std::string>();
}

std::int64_t integerIn(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        throw std::invalid_argument(std::string("the demo account has no integer \"") + key + "\"");
    return found->get<std::int64_t>();
}

} // namespace

DemoAccount::DemoAccount(const Json& fixture) {
    if (!fixture.is_object()) throw std::invalid_argument("the demo fixture is not an object");
    const Json& accounts = listIn(fixture, "accounts");
    if (accounts.empty() || !accounts[0].is_object())
        throw std::invalid_argument("the demo fixture has no account");
    const Json& account = accounts[0];
    mobile_ = textIn(account, "mobile");
    code_ = textIn(account, "code");
    const auto user = account.find("user");
    if (user == account.end() || !user->is_object())
        throw std::invalid_argument("the demo account has no user");
    // The catalogue's name of each kind, which the simulated boards play by.
    std::map<std::int64_t, std::string> kindNames;
    if (const auto types = user->find("itemTypes"); types != user->end() && types->is_array())
        for (const Json& type : *types)
            if (type.is_object() && type.value("id", Json()).is_number_integer() &&
                type.value("name", Json()).is_string())
                kindNames[type["id"].get<std::int64_t>()] = type["name"].get<std::string>();
    for (const Json& building : listIn(*user, "buildings")) {
        const std::string buildingName = textIn(building, "name");
        const Json& items = listIn(building, "items");
        for (const Json& device : listIn(building, "devices")) {
            DemoBoard board{.id = integerIn(device, "id"),
                            .uid = textIn(device, "uid"),
                            .key = textIn(device, "pk"),
                            .buildingName = buildingName,
                            .items = Json::array()};
            for (const Json& item : items) {
                if (integerIn(item, "device_id") != board.id) continue;
                Json state = {{"id", integerIn(item, "id")}};
                const Json typeId = item.value("item_type_id", Json());
                const auto kind = typeId.is_number_integer()
                                      ? kindNames.find(typeId.get<std::int64_t>())
                                      : kindNames.end();
                if (kind != kindNames.end()) state["kind"] = kind->second;
                board.items.push_back(std::move(state));
            }
            boards_.push_back(std::move(board));
        }
    }
    if (boards_.empty()) throw std::invalid_argument("the demo account has no boards");
}

} // namespace halvoro::demo
