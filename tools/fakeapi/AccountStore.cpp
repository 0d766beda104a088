/*
 * Holds the accounts in memory and signs people in to them. The constructor fills the list from
 * the fixture, and sign-ins or handovers may append to it. A sign-in runs from sendCode(), which
 * leaves a code waiting, to login(), which spends it and issues a random token; holderOf() later
 * leads from that token through the mobile number back to the account. Lookups hand out pointers
 * into the stored JSON, so callers edit the records in place. Once keepTokensIn() has named a
 * file, login() also saves token hashes there, so it belongs before the first sign-in.
 */
#include "AccountStore.h"

#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace halvoro::fakeapi {

// The pointer leads into `user` itself, so changes through it are changes to the account; adding
// or erasing buildings makes it invalid. An entry without an "id" compares as null, which equals
// no number, and is passed over.
Json* Account::building(std::int64_t buildingId) {
    const auto buildings = user.find("buildings");
    if (buildings == user.end() || !buildings->is_array()) return nullptr;
    for (Json& entry : *buildings)
        if (entry.is_object() && entry.value("id", Json()) == buildingId) return &entry;
    return nullptr;
}

// The key is the Base64 text itself, not the bytes it stands for: for the number "0912" it is
// "MDkxMg==".
std::string encipheredToken(std::string_view mobile, std::string_view plainToken) {
    const std::string key = QByteArray::fromStdString(std::string(mobile)).toBase64().toStdString();
    return Cipher(key).encryptStringWithZeroPadding(plainToken);
}

namespace {

// Gives 64 lower-case hex digits. login() stores under this text and holderOf() searches by it,
// and the kept file holds it as its keys, so another form would orphan the sessions already saved.
std::string tokenHash(std::string_view plainToken) {
    return QCryptographicHash::hash(QByteArray(plainToken.data(), qsizetype(plainToken.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

// Draws each character independently from the system's random source. bounded() excludes its upper
// limit, so 10 digits give indexes 0 to 9; `alphabet` must not be empty.
std::string randomText(std::size_t length, std::string_view alphabet) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[QRandomGenerator::system()->bounded(quint32(alphabet.size()))];
    return text;
}

AccountStore::AccountStore(const Json& accounts) {
    if (!accounts.is_array()) throw std::invalid_argument("\"accounts\" is not a list");
    for (const Json& entry : accounts) {
        if (!entry.is_object() || !entry.value("mobile", Json()).is_string() ||
            !entry.value("user", Json()).is_object())
            throw std::invalid_argument("an account needs a \"mobile\" text and a \"user\" object");
        Account account;
        account.mobile = entry["mobile"].get<std::string>();
        account.user = entry["user"];
        // The outer number replaces any "mobile" inside the user record, so that find() and the
        // record handed out agree.
        account.user["mobile"] = account.mobile;
        // Falls back to the user's id, then to 0: a user with id 7 and no "crmId" gets 7.
        account.crmId = entry.value("crmId", account.user.value("id", std::int64_t(0)));
        account.messages = entry.value("messages", Json::array());
        // A missing code and a null one both mean random codes. An empty text is refused, since an
        // empty fixedCode is what sendCode() takes for "no fixed code".
        const Json code = entry.value("code", Json());
        if (!code.is_null() && (!code.is_string() || code.get<std::string>().empty()))
            throw std::invalid_argument("an account's \"code\" must be a text");
        if (code.is_string()) account.fixedCode = code.get<std::string>();
        // JSON object keys are texts, so the building ids are parsed back to numbers: {"12": 30}
        // becomes employeeMinutes[12] = 30. The charge logs below are read the same way.
        const Json employeeMinutes = entry.value("employeeMinutes", Json::object());
        for (const auto& [id, minutes] : employeeMinutes.items())
            account.employeeMinutes[std::stoll(id)] = minutes.get<std::int64_t>();
        const Json chargeLogs = entry.value("chargeLogs", Json::object());
        for (const auto& [id, logs] : chargeLogs.items()) {
            if (!logs.is_array())
                throw std::invalid_argument("an account's \"chargeLogs\" must hold lists");
            account.chargeLogs[std::stoll(id)] = logs;
        }
        accounts_.push_back(std::move(account));
    }
}

// The first match wins when a number occurs twice. The pointer stays valid while accounts are
// added, because the deque only grows at its end.
Account* AccountStore::find(std::string_view mobile) {
    const auto found = std::find_if(accounts_.begin(), accounts_.end(),
                                    [mobile](const Account& a) { return a.mobile == mobile; });
    return found == accounts_.end() ? nullptr : &*found;
}

std::pair<Account*, Json*> AccountStore::findBuilding(std::int64_t buildingId) {
    for (Account& account : accounts_)
        if (Json* building = account.building(buildingId)) return {&account, building};
    return {nullptr, nullptr};
}

std::vector<Json*> AccountStore::allBuildings() {
    std::vector<Json*> found;
    for (Account& account : accounts_) {
        // The [] adds a null "buildings" to a record without one; the array test then skips it.
        Json& buildings = account.user["buildings"];
        if (!buildings.is_array()) continue;
        for (Json& building : buildings)
            found.push_back(&building);
    }
    return found;
}

Account& AccountStore::accountFor(const std::string& mobile, const std::string& name) {
    Account* account = find(mobile);
    return account ? *account : addAccount(mobile, name);
}

std::vector<std::pair<Account*, Json*>> AccountStore::memberBuildings(const Account& account) {
    const Json id = account.user.value("id", Json());
    std::vector<std::pair<Account*, Json*>> found;
    for (Account& other : accounts_) {
        // The account's own buildings are left out because userRecord() already has them from the
        // copied record; without this they could appear twice.
        if (&other == &account) continue;
        Json& buildings = other.user["buildings"];
        if (!buildings.is_array()) continue;
        for (Json& building : buildings) {
            const Json users = building.value("users", Json::array());
            if (!users.is_array()) continue;
            // An entry without a "role" counts as a member: {"id": 7} lets user 7 in, {"id": 7,
            // "role": "guest"} does not. The entries a change of administrator adds have no role
            // and rely on this.
            const bool member = std::any_of(users.begin(), users.end(), [&id](const Json& entry) {
                return entry.is_object() && entry.value("id", Json()) == id &&
                       entry.value("role", Json("")) != "guest";
            });
            if (member) found.emplace_back(&other, &building);
        }
    }
    return found;
}

Json AccountStore::userRecord(const Account& account) {
    // The catalogues the owner's account carries, which a member's buildings are read with.
    static constexpr std::string_view kCatalogues[] = {"itemTypes", "touchKeyTypes", "versions",
                                                       "cameraTypes", "versionDefaults"};
    // Works on a copy, so the buildings of others added below are never stored as this account's
    // own.
    Json user = account.user;
    if (!user["buildings"].is_array()) user["buildings"] = Json::array();
    for (const auto& [owner, building] : memberBuildings(account)) {
        user["buildings"].push_back(*building);
        for (const std::string_view key : kCatalogues) {
            const std::string name(key);
            // The account's own catalogue is kept; a missing one comes from the first owner that
            // has it, and later owners do not replace it.
            if (!user.contains(name) && owner->user.contains(name)) user[name] = owner->user[name];
        }
    }
    return user;
}

std::pair<Json*, Json*> AccountStore::findBuildingUser(std::int64_t buildingUserId) {
    for (Account& account : accounts_) {
        auto buildings = account.user.find("buildings");
        if (buildings == account.user.end() || !buildings->is_array()) continue;
        for (Json& building : *buildings) {
            const auto users = building.find("users");
            if (users == building.end() || !users->is_array()) continue;
            for (Json& entry : *users)
                if (entry.is_object() && entry.value("building_user_id", Json()) == buildingUserId)
                    return {&building, &entry};
        }
    }
    return {nullptr, nullptr};
}

const Json* AccountStore::findDevice(std::string_view uid) const {
    for (const Account& account : accounts_) {
        const auto buildings = account.user.find("buildings");
        if (buildings == account.user.end() || !buildings->is_array()) continue;
        for (const Json& building : *buildings) {
            const auto devices = building.find("devices");
            if (devices == building.end() || !devices->is_array()) continue;
            // A record without a "uid" compares as null and matches no text, not even an empty
            // one.
            for (const Json& device : *devices)
                if (device.is_object() && device.value("uid", Json()) == std::string(uid))
                    return &device;
        }
    }
    return nullptr;
}

// The number needs no account yet, which is how a new person gets a first code. The code goes into
// two maps: useCode() erases it from pendingCodes_, while lastCodes_ keeps it for lastCodes()
// after use.
std::string AccountStore::sendCode(const std::string& mobile) {
    const Account* account = find(mobile);
    const std::string code =
        account && !account->fixedCode.empty() ? account->fixedCode : randomText(5, "0123456789");
    pendingCodes_[mobile] = code;
    lastCodes_[mobile] = code;
    return code;
}

Json AccountStore::lastCodes() const {
    Json codes = Json::object();
    for (const auto& [mobile, code] : lastCodes_)
        codes[mobile] = code;
    return codes;
}

// A wrong code leaves the waiting one in place, so another try can still succeed. After a match
// the same code fails until sendCode() is called again.
bool AccountStore::useCode(const std::string& mobile, const std::string& code) {
    const auto pending = pendingCodes_.find(mobile);
    if (pending == pendingCodes_.end() || pending->second != code) return false;
    pendingCodes_.erase(pending);
    return true;
}

std::optional<std::string> AccountStore::login(const std::string& mobile, const std::string& code,
                                               const std::string& name) {
    if (!useCode(mobile, code)) return std::nullopt;
    // Made only after the code has matched, so a wrong code creates no account. Tokens lead to a
    // mobile number, and holderOf() needs an account behind it.
    if (!find(mobile)) addAccount(mobile, name);
    const std::string plain = randomText(40, "abcdefghijklmnopqrstuvwxyz0123456789");
    tokens_[plain] = mobile;
    if (!keptTokensPath_.isEmpty()) {
        keptTokens_[tokenHash(plain)] = mobile;
        Json kept = Json::object();
        for (const auto& [hash, holder] : keptTokens_)
            kept[hash] = holder;
        // The whole list is written anew at each sign-in. QSaveFile replaces the old file only on
        // commit(), so a failed write leaves the earlier sessions readable.
        QSaveFile file(keptTokensPath_);
        const QByteArray text = QByteArray::fromStdString(kept.dump(1));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            throw std::runtime_error("cannot keep the tokens in " + keptTokensPath_.toStdString());
    }
    return encipheredToken(mobile, plain);
}

// Tokens of this run are found by their plain text, those of earlier runs by their hash. The
// result is also null when the token is known but its number has no account in this run.
Account* AccountStore::holderOf(std::string_view plainToken) {
    if (const auto token = tokens_.find(plainToken); token != tokens_.end())
        return find(token->second);
    if (keptTokens_.empty()) return nullptr;
    const auto kept = keptTokens_.find(tokenHash(plainToken));
    return kept == keptTokens_.end() ? nullptr : find(kept->second);
}

void AccountStore::keepTokensIn(const QString& path) {
    keptTokensPath_ = path;
    QFile file(path);
    // A missing file is no error: the path is already set, and the next login() creates the file.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const Json kept = parseJsonOrDiscarded(file.readAll().toStdString());
    if (!kept.is_object()) throw std::runtime_error(path.toStdString() + " is no token list");
    for (const auto& [hash, holder] : kept.items())
        if (holder.is_string()) keptTokens_[hash] = holder.get<std::string>();
}

// Does not look for an existing account, so callers try find() first. With user ids 3 and 8 and a
// guest 12 in some building, the new id is 13; in an empty store it is 1. memberBuildings()
// matches people by id alone, so a reused id would open another person's buildings to the new
// account.
Account& AccountStore::addAccount(const std::string& mobile, const std::string& name) {
    std::int64_t id = 0;
    // Above every user id the store knows, guests of the buildings included.
    for (const Account& account : accounts_) {
        id = std::max(id, account.user.value("id", std::int64_t(0)));
        for (const Json& building : account.user.value("buildings", Json::array()))
            for (const Json& entry : building.value("users", Json::array()))
                if (entry.is_object() && entry.value("id", Json()).is_number_integer())
                    id = std::max(id, entry["id"].get<std::int64_t>());
    }
    Account account;
    account.mobile = mobile;
    account.crmId = id + 1;
    account.messages = Json::array();
    account.user = {{"id", id + 1},
                    {"name", name},
                    {"mobile", mobile},
                    {"role", "user"},
                    {"buildings", Json::array()}};
    // Adding at the end of a deque leaves references to the other accounts valid; a caller may
    // hold one across this call, as the change of administrator does.
    accounts_.push_back(std::move(account));
    return accounts_.back();
}

} // namespace halvoro::fakeapi
